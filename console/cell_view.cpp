#include "console/cell_view.h"

#include <array>
#include <cstdint>

#include "console/braille.h"
#include "console/cp437.h"
#include "console/font.h"

namespace tessalum {

namespace {

// The eight pixel lines of a cell, top first, as one word: line n in byte n.
std::uint64_t CellLines(const Screen& screen, int row, int column) {
  const int first_line = (row - 1) * Screen::kCellSize;
  std::uint64_t lines = 0;
  for (int line = 0; line < Screen::kCellSize; ++line) {
    lines |= std::uint64_t{screen.CellPixels(first_line + line, column)} << (8 * line);
  }
  return lines;
}

std::uint64_t GlyphLines(unsigned char code) {
  const auto glyph = Glyph(code);
  std::uint64_t lines = 0;
  for (std::size_t line = 0; line < glyph.size(); ++line) lines |= std::uint64_t{glyph[line]} << (8 * line);
  return lines;
}

char32_t BrailleOf(std::uint64_t lines) {
  unsigned dots = 0;
  for (std::size_t block_row = 0; block_row < kBrailleDots.size(); ++block_row) {
    // The two pixel lines of this row of blocks, together.
    const std::uint64_t pair = lines >> (16 * block_row);
    const auto pixels = static_cast<unsigned>((pair | (pair >> 8)) & 0xFFu);
    if (pixels & 0xF0u) dots |= kBrailleDots[block_row][0];
    if (pixels & 0x0Fu) dots |= kBrailleDots[block_row][1];
  }
  return dots == 0 ? U' ' : kBrailleBase + dots;
}

}  // namespace

bool IsFigureSymbol(char32_t symbol) { return symbol > kBrailleBase && symbol <= kBrailleBase + 0xFF; }

char32_t BraillePattern(const Screen& screen, int row, int column) { return BrailleOf(CellLines(screen, row, column)); }

char32_t CellSymbol(const Screen& screen, int row, int column) {
  const std::uint64_t lines = CellLines(screen, row, column);
  // Most cells of a page have no pixel lit.
  if (lines == 0) return U' ';
  const unsigned char code = screen.CharacterAt(row, column);
  const std::uint64_t wanted = GlyphLines(code);
  // A character without pixels of its own (a blank) shows what lies under it.
  const bool fully_shown = wanted != 0 && (lines & wanted) == wanted;
  return fully_shown ? Cp437ToUnicode(code) : BrailleOf(lines);
}

std::string ScreenText(const Screen& screen) {
  std::string text;
  text.reserve(Screen::kRows * (Screen::kColumns * 3 + 1));
  for (int row = 1; row <= Screen::kRows; ++row) {
    for (int column = 1; column <= Screen::kColumns; ++column) {
      AppendUtf8(text, CellSymbol(screen, row, column));
    }
    text.push_back('\n');
  }
  return text;
}

}  // namespace tessalum
