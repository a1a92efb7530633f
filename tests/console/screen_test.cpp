/*
 * Writes text and figures to a screen, then reads back its characters, label marks, lit pixels and
 * cursor. The grid has 25 rows and 80 columns counted from 1, while pixels count from 0 over 640
 * by 200. A cell is 8 by 8 pixels, so row r, column c starts at x = 8(c - 1), y = 8(r - 1). Text
 * and figures share the pixels, which is why writing a cell, scrolling and clearing affect both.
 */
#include "console/screen.h"

#include <gtest/gtest.h>

#include "console/font.h"
#include "console/run_end.h"
#include "headless/headless_platform.h"
#include "tests/support/screen_probe.h"

namespace tessalum {
namespace {

using testing::CharactersAt;
using testing::LitPixels;

class ScreenTest : public ::testing::Test {
 protected:
  // Must stay declared before the screen: members are destroyed in reverse order, so the platform
  // outlives the bell callback that uses it.
  HeadlessPlatform platform{{}};
  Screen screen{[this] { platform.SoundBell(); }};

  void ExpectCursor(int row, int column) {
    EXPECT_EQ(screen.cursor_row(), row);
    EXPECT_EQ(screen.cursor_column(), column);
  }
};

TEST_F(ScreenTest, WritingACharacterPaintsItsWholeCell) {
  screen.DrawLine(0, 0, 639, 199);
  // Crosses the cells of columns 1 and 2 at y = 4, so both the blank and the letter have figure
  // pixels to erase.
  screen.DrawLine(0, 4, 15, 4);
  screen.SetCursor(1, 1);
  screen.PutText(" A");
  EXPECT_EQ(LitPixels(screen, 0, 0, 7, 7), 0) << "a blank erases the figure under it";
  int glyph_pixels = 0;
  // Each set bit of a glyph line is one lit pixel. A larger count on the screen would mean that
  // the figure shows through the letter.
  for (std::uint8_t line : Glyph('A')) glyph_pixels += __builtin_popcount(line);
  EXPECT_EQ(LitPixels(screen, 8, 0, 15, 7), glyph_pixels) << "only the glyph's own pixels stay lit";
  EXPECT_EQ(screen.CharacterAt(1, 2), 'A');
  ExpectCursor(1, 3);
}

TEST_F(ScreenTest, PutLineOnRow24ScrollsRows1To24AndLeavesRow25) {
  screen.SetCursor(1, 1);
  screen.PutText("TOP");
  screen.SetCursor(2, 1);
  screen.PutText("SECOND");
  screen.DrawLine(400, 8, 400, 15);  // a figure on row 2
  screen.SetCursor(25, 1);
  screen.PutText("BOTTOM");
  screen.SetCursor(24, 1);
  // Row 24 is the last row that scrolls, so ending a line there moves rows 1 to 24 up by one: TOP
  // is lost, SECOND reaches row 1 and LAST row 23. The 8 pixels drawn at y = 8 to 15 move to y = 0
  // to 7.
  screen.PutLine("LAST");
  EXPECT_EQ(CharactersAt(screen, 1, 1, 6), "SECOND");
  EXPECT_EQ(LitPixels(screen, 400, 0, 400, 7), 8) << "figures scroll with the text";
  EXPECT_EQ(CharactersAt(screen, 23, 1, 4), "LAST");
  EXPECT_EQ(CharactersAt(screen, 24, 1, 4), "    ");
  EXPECT_EQ(LitPixels(screen, 0, 184, 639, 191), 0) << "row 24 is blank after the scroll";
  EXPECT_EQ(CharactersAt(screen, 25, 1, 6), "BOTTOM");
  ExpectCursor(24, 1);
}

TEST_F(ScreenTest, LabelMarksStayWithTheirCharactersUntilTextOrAClearReplacesThem) {
  screen.SetCursor(3, 10);
  // The second argument marks each cell written, here columns 10 and 11, with label 7.
  screen.PutText("AB", 7);
  screen.SetCursor(3, 12);
  screen.PutText("C");
  EXPECT_EQ(screen.LabelAt(3, 10), 7);
  EXPECT_EQ(screen.LabelAt(3, 11), 7);
  EXPECT_EQ(screen.LabelAt(3, 12), Screen::kNoLabel) << "body text is never a label's";
  screen.SetCursor(3, 11);
  screen.PutText(" ");
  EXPECT_EQ(screen.LabelAt(3, 11), Screen::kNoLabel) << "a blank written over a label takes its cell";
  screen.DrawLine(0, 16, 639, 23);
  EXPECT_EQ(screen.LabelAt(3, 10), 7) << "a figure drawn over a label leaves its mark";

  // Even an empty line scrolls from row 24, which takes the mark on row 3 to row 2.
  screen.SetCursor(24, 1);
  screen.PutLine("");
  EXPECT_EQ(screen.LabelAt(2, 10), 7) << "marks scroll with their characters";
  EXPECT_EQ(screen.LabelAt(3, 10), Screen::kNoLabel);
  screen.SetCursor(24, 5);
  screen.PutText("Z", 9);
  screen.PutLine("");
  EXPECT_EQ(screen.LabelAt(23, 5), 9);
  EXPECT_EQ(screen.LabelAt(24, 5), Screen::kNoLabel) << "the row scrolled in is unmarked";

  screen.ClearScreen();
  EXPECT_EQ(screen.LabelAt(2, 10), Screen::kNoLabel);
}

TEST_F(ScreenTest, PutLineOnRow25AlsoScrollsAndMovesToRow24) {
  screen.SetCursor(25, 1);
  // Row 25 does not scroll, so the text stays where it was written, and the cursor goes back up to
  // row 24 instead of leaving the grid.
  screen.PutLine("Q = Quit");
  EXPECT_EQ(CharactersAt(screen, 25, 1, 8), "Q = Quit");
  ExpectCursor(24, 1);
}

TEST_F(ScreenTest, TextWrapsAfterColumn80AndLongTextStartsOnTheNextRow) {
  screen.SetCursor(23, 1);
  // Exactly 80 characters fill row 23 and the wrap puts the cursor on row 24. Starting a row lower
  // would make the wrap leave row 24 instead.
  screen.PutText(std::string(80, '*'));
  ExpectCursor(24, 1);
  EXPECT_EQ(CharactersAt(screen, 23, 80, 80), "*") << "nothing scrolled";
  screen.SetCursor(5, 75);
  // Eight characters from column 75 would end at column 82, so the text moves to row 6 as a whole
  // and columns 75 to 80 stay blank.
  screen.PutText("TOO LONG");
  EXPECT_EQ(CharactersAt(screen, 6, 1, 8), "TOO LONG");
  EXPECT_EQ(CharactersAt(screen, 5, 75, 80), "      ");
}

TEST_F(ScreenTest, ControlCodesActInsteadOfBeingDrawn) {
  screen.SetCursor(3, 10);
  screen.PutText("\a");
  EXPECT_EQ(platform.bells(), 1);
  ExpectCursor(3, 10);
  EXPECT_EQ(LitPixels(screen, 0, 0, 639, 199), 0);

  // The literal is split because a hex escape takes in every hex digit that follows, and B and C
  // are hex digits. Trace: A goes to column 10, code 28 moves from 11 to 12, B goes to 12, two
  // codes 29 move from 13 to 11, and C lands there.
  screen.PutText(
      "A\x1c"
      "B\x1d\x1d"
      "C");
  EXPECT_EQ(CharactersAt(screen, 3, 10, 12), "ACB") << "28 skips a cell, 29 moves back over B";
  screen.PutText("\n");
  ExpectCursor(4, 1);
  screen.SetCursor(4, 5);
  // A carriage return starts the next row, as a line feed does; it does not return to column 1 of
  // the same row.
  screen.PutText("\r");
  ExpectCursor(5, 1);
  screen.PutText("\x0c");
  ExpectCursor(1, 1);
  EXPECT_EQ(LitPixels(screen, 0, 0, 639, 199), 0);
}

TEST_F(ScreenTest, CodesZeroEightAnd27AreDrawnAsGlyphs) {
  screen.SetCursor(1, 1);
  // The explicit length is needed because the string would otherwise end at the leading zero.
  screen.PutText(std::string("\0\b\x1b", 3));
  ExpectCursor(1, 4);
  EXPECT_EQ(LitPixels(screen, 0, 0, 7, 7), 0) << "code 0 is a blank cell";
  EXPECT_GT(LitPixels(screen, 8, 0, 15, 7), 0);
  EXPECT_GT(LitPixels(screen, 16, 0, 23, 7), 0);
}

TEST_F(ScreenTest, CursorOutsideTheGridIsFatal) {
  for (auto [row, column] : {std::pair{0, 1}, {26, 1}, {1, 0}, {1, 81}}) {
    try {
      // Each pair is one step past an edge. ADD_FAILURE records the failure without throwing, so
      // the handler below sees only what SetCursor throws.
      screen.SetCursor(row, column);
      ADD_FAILURE() << "row " << row << " column " << column << " was accepted";
    } catch (const RunEnd& end) {
      EXPECT_EQ(end.exit_status, kExitFatal);
      EXPECT_NE(end.report.find("outside"), std::string::npos);
    }
  }
  EXPECT_NO_THROW(screen.SetCursor(25, 80));
}

TEST_F(ScreenTest, LineEndPointsAreClampedOneByOne) {
  // 700 becomes 639 while 110 stays, so the extents are 39 and 100 and each y from 10 to 110 gets
  // one pixel. The unclamped diagonal, cut at the edge, would show 40 pixels and end at (639, 49).
  screen.DrawLine(600, 10, 700, 110);
  EXPECT_TRUE(screen.PixelLit(600, 10));
  EXPECT_TRUE(screen.PixelLit(639, 110));
  // The clamped line is the straight line to (639, 110), not the cut original.
  EXPECT_EQ(LitPixels(screen, 0, 0, 639, 199), 101);
  EXPECT_EQ(LitPixels(screen, 0, 111, 639, 199), 0);
}

TEST_F(ScreenTest, BresenhamStartsItsErrorAtHalfTheLongerExtent) {
  // Taking the shorter extent 2 off for each pixel, the error runs 2, 0, -2; below zero y steps
  // and 4 is added back. An error starting at 0 would light (1, 1) instead of (1, 0).
  screen.DrawLine(0, 0, 4, 2);
  // The error term starts at 2, so y steps after the 2nd and the 4th pixel.
  for (auto [x, y] : {std::pair{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}) {
    EXPECT_TRUE(screen.PixelLit(x, y)) << x << "," << y;
  }
  EXPECT_EQ(LitPixels(screen, 0, 0, 10, 10), 5);
  screen.ClearScreen();
  screen.DrawLine(5, 10, 5, 3);
  EXPECT_EQ(LitPixels(screen, 5, 3, 5, 10), 8) << "both ends included, drawn upwards";
}

TEST_F(ScreenTest, CircleHasAVerticalRadiusOfFiveTwelfths) {
  // The horizontal extent is 460 ± 48, or 412 to 508. The vertical radius is 48 × 5 / 12 = 20,
  // which gives y = 34 to 74.
  screen.DrawCircle(460, 54, 48);
  EXPECT_TRUE(screen.PixelLit(412, 54));
  EXPECT_TRUE(screen.PixelLit(508, 54));
  EXPECT_TRUE(screen.PixelLit(460, 34));
  EXPECT_TRUE(screen.PixelLit(460, 74));
  EXPECT_EQ(LitPixels(screen, 0, 0, 411, 199), 0);
  EXPECT_EQ(LitPixels(screen, 509, 0, 639, 199), 0);
  EXPECT_EQ(LitPixels(screen, 0, 0, 639, 33), 0);
  EXPECT_EQ(LitPixels(screen, 0, 75, 639, 199), 0);
  EXPECT_EQ(LitPixels(screen, 440, 45, 480, 63), 0) << "only the outline is drawn";
  // The outline is closed: every column of its extent has a pixel above and below the centre.
  for (int x = 412; x <= 508; ++x) {
    // Row 54 counts in both halves, so a column whose only pixels lie on the centre row still
    // passes.
    EXPECT_GT(LitPixels(screen, x, 34, x, 54), 0) << x;
    EXPECT_GT(LitPixels(screen, x, 54, x, 74), 0) << x;
  }
}

TEST_F(ScreenTest, ClearScreenBlanksEverythingAndHomesTheCursor) {
  screen.SetCursor(10, 10);
  screen.PutText("X");
  screen.DrawCircle(100, 100, 30);
  screen.ClearScreen();
  EXPECT_EQ(LitPixels(screen, 0, 0, 639, 199), 0);
  EXPECT_EQ(screen.CharacterAt(10, 10), ' ');
  ExpectCursor(1, 1);
}

}  // namespace
}  // namespace tessalum
