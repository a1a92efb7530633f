#include "common/read_out/row_lines.h"

#include <gtest/gtest.h>

#include <string>

namespace tessalum {
namespace {

struct RowCase {
  const char32_t* row;
  const char* lines;
};

TEST(RowLinesTest, FramesAndCentringAreLeftOutIndentsKeptLongRowsPartedAndTheBackKeyNamed) {
  const RowCase cases[] = {
      // The menu's title between the asterisks of its box, centred.
      {U"              *                 ZEPHYL SOFTWARE                 *", "ZEPHYL SOFTWARE\n"},
      // The verdict and the prompt, centred on rows 21 and 22.
      {U"                          CORRECT, THE ANSWER IS 'B'", "CORRECT, THE ANSWER IS 'B'\n"},
      {U"                           SELECT THE CORRECT ANSWER", "SELECT THE CORRECT ANSWER\n"},
      // Centred and short: the blanks would still only centre it.
      {U"                                      AB", "AB\n"},
      // Indents within the 40 columns of the text are the page's own.
      {U"   A. 52", "   A. 52\n"},
      {U"         B. Algebra", "         B. Algebra\n"},
      {U"THE SLOPE OF THE LINE THROUGH TWO POINTS", "THE SLOPE OF THE LINE THROUGH TWO POINTS\n"},
      // Past the display's width the blanks go, whatever they did.
      {U"         A. Definitions, Analysis And Strategies", "A. Definitions, Analysis And Strategies\n"},
      {U"R = Restart  M = Menu  O = Omit  \u2190 = Back", "R = Restart\nM = Menu\nO = Omit\nBackspace = Back\n"},
      {U"\u2190 (BACK)   THE BACKSPACE KEY: SHOWS THE", "Backspace (BACK)\nTHE BACKSPACE KEY: SHOWS THE\n"},
      {U"M = Main Menu", "M = Main Menu\n"},
      // An asterisk that frames nothing, or only one end, is text.
      {U"* NOTE", "* NOTE\n"},
      {U"2 * 3 = 6 *", "2 * 3 = 6 *\n"},
  };
  for (const RowCase& c : cases) {
    SCOPED_TRACE(c.lines);
    EXPECT_EQ(RowLines(c.row), c.lines);
  }
}

}  // namespace
}  // namespace tessalum
