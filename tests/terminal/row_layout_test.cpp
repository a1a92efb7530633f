// Which rows a terminal shows: all 25 where it has room; on 24 rows all but
// row 23 while that holds only the rule of asterisks or blanks.
#include "terminal/row_layout.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "console/screen.h"

namespace tessalum {
namespace {

struct LayoutCase {
  const char* name;
  std::string row_23;  // written at column 1
  bool figure_in_row_23;
  int rows, columns;
  std::optional<int> left_out;
};

TEST(RowLayoutTest, Row23IsLeftOutOnlyWhileItHoldsTheRuleOrBlanks) {
  const std::string rule(Screen::kColumns, '*');
  const LayoutCase cases[] = {
      {"full size", "ANYTHING", false, 25, 80, 0},
      {"larger", "ANYTHING", false, 40, 132, 0},
      {"24 rows, the rule", rule, false, 24, 80, 23},
      {"24 rows, blanks", "", false, 24, 80, 23},
      {"24 rows, text", "** TEXT **", false, 24, 80, std::nullopt},
      {"24 rows, a figure", "", true, 24, 80, std::nullopt},
      {"23 rows", rule, false, 23, 80, std::nullopt},
      {"79 columns", rule, false, 25, 79, std::nullopt},
  };
  for (const LayoutCase& c : cases) {
    Screen screen;
    screen.SetCursor(23, 1);
    screen.PutText(c.row_23);
    // Row 23 is pixel rows 176 to 183.
    if (c.figure_in_row_23) screen.DrawLine(300, 178, 340, 178);
    EXPECT_EQ(RowLeftOut(&screen, c.rows, c.columns), c.left_out) << c.name;
  }
  EXPECT_EQ(RowLeftOut(nullptr, 24, 80), std::nullopt) << "no screen yet";
}

TEST(RowLayoutTest, RowsBelowTheOneLeftOutMoveUp) {
  EXPECT_EQ(TerminalRow(22, 23), 22);
  EXPECT_EQ(TerminalRow(24, 23), 23);
  EXPECT_EQ(TerminalRow(25, 23), 24);
  EXPECT_EQ(TerminalRow(25, 0), 25);
}

}  // namespace
}  // namespace tessalum
