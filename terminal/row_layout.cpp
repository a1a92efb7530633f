/*
 * Decides from the terminal's size, and when it is one row short also from the cells of kRuleRow,
 * which screen row is dropped.
 */
#include "terminal/row_layout.h"

#include "console/cell_view.h"
#include "console/console.h"

namespace tessalum {

namespace {

bool OnlyRuleOrBlanks(const Screen& screen, int row) {
  for (int column = 1; column <= Screen::kColumns; ++column) {
    const char32_t symbol = CellSymbol(screen, row, column);
    if (symbol != U' ' && symbol != static_cast<char32_t>(kRuleCharacter)) return false;
  }
  return true;
}

}  // namespace

// Test the result for presence, not for its number: 0 is a valid answer and differs from none.
std::optional<int> RowLeftOut(const Screen* screen, int rows, int columns) {
  if (columns < Screen::kColumns) return std::nullopt;
  if (rows >= Screen::kRows) return 0;
  if (rows == Screen::kRows - 1 && screen != nullptr && OnlyRuleOrBlanks(*screen, kRuleRow)) return kRuleRow;
  return std::nullopt;
}

}  // namespace tessalum
