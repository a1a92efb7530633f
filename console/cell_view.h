// How a text front-end shows the canvas: each cell as the character last
// written in it while that character is fully shown, and otherwise as the
// braille pattern of its lit pixels. The headless dump and the terminal use
// this one rule, so they always agree.
#pragma once

#include <string>

#include "console/screen.h"

namespace tessalum {

// The Unicode character that stands for cell (row, column), both 1-based.
char32_t CellSymbol(const Screen& screen, int row, int column);

// The braille pattern of a cell's pixels: each of its eight dots stands for a
// block 4 pixels wide and 2 high, lit where any pixel of the block is lit.
// A cell with no lit pixel gives a blank.
char32_t BraillePattern(const Screen& screen, int row, int column);

// Whether a symbol of CellSymbol stands for figure pixels (a braille pattern)
// rather than for a character.
bool IsFigureSymbol(char32_t symbol);

// The whole screen as 25 lines of 80 characters in UTF-8, each ending in '\n'.
std::string ScreenText(const Screen& screen);

}  // namespace tessalum
