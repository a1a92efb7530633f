/*
 * Compares each screen with the row texts and figure cells kept from the last call, then keeps the
 * new ones.
 */
#include "text/screen_read_out.h"

#include <algorithm>

#include "console/cell_view.h"
#include "console/cp437.h"

namespace tessalum {

std::string ScreenReadOut::Next(const Screen& screen) {
  std::string lines = "\n";
  decltype(figure_) figure{};
  bool figure_shown = false;
  for (int row = 1; row <= Screen::kRows; ++row) {
    std::string text;
    for (int column = 1; column <= Screen::kColumns; ++column) {
      const char32_t symbol = CellSymbol(screen, row, column);
      const bool is_figure = IsFigureSymbol(symbol);
      AppendUtf8(text, is_figure ? U' ' : symbol);
      if (is_figure) {
        figure[static_cast<std::size_t>((row - 1) * Screen::kColumns + column - 1)] = symbol;
        figure_shown = true;
      }
    }
    // In an all-blank row npos + 1 wraps to 0, so everything is erased.
    text.erase(text.find_last_not_of(' ') + 1);
    std::string& known = rows_[static_cast<std::size_t>(row - 1)];
    if (text != known && !text.empty()) lines += text + '\n';
    // Blank rows are stored too, so text that vanishes and later returns is written again.
    known = std::move(text);
  }
  if (figure != figure_ && figure_shown) lines += "[figure]\n";
  figure_ = figure;
  return lines;
}

}  // namespace tessalum
