// Drawing on the terminal: the 80 by 25 grid at the top left, white on
// black, one column per cell, or the notice that the terminal is too small.
// Only the cells that changed since the last drawing are written.
#pragma once

#include <array>

#include "console/screen.h"
#include "terminal/cell_glyphs.h"

namespace tessalum {

class TerminalDisplay {
 public:
  // Made once the terminal is in full-screen mode.
  explicit TerminalDisplay(const TerminalCharset& charset);

  // Every row but `left_out` (none when 0), those below it one row higher
  // (terminal/row_layout.h).
  void ShowScreen(const Screen& screen, int left_out = 0);
  void ShowNotice(int rows, int columns);
  // The terminal's content is unknown: the next ShowScreen writes every cell.
  void Forget() { known_ = false; }

 private:
  void PutCell(int row, int column, char32_t symbol);

  TerminalCharset charset_;
  short colour_pair_ = 0;
  std::array<char32_t, Screen::kRows * Screen::kColumns> shown_{};
  bool known_ = false;
  int left_out_ = 0;
};

}  // namespace tessalum
