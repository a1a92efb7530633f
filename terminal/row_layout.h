// Which rows of the screen a terminal shows. Many terminals start at 80 by
// 24 (tmux and most emulators): there the program plays without its row 23,
// which on every screen of the player holds only the rule of asterisks.
#pragma once

#include <optional>

#include "console/screen.h"

namespace tessalum {

// The screen row left out on a terminal of `rows` by `columns`: 0 where every
// row is shown, 23 on a terminal of 24 rows while that row holds nothing but
// asterisks and blanks. None where the screen does not fit: the notice shows
// instead. `screen` is null before the first screen is shown.
std::optional<int> RowLeftOut(const Screen* screen, int rows, int columns);

// The terminal row (from 1) that shows `screen_row` when `left_out` is left out.
inline int TerminalRow(int screen_row, int left_out) {
  return left_out != 0 && screen_row > left_out ? screen_row - 1 : screen_row;
}

}  // namespace tessalum
