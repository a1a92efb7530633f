/*
 * Checks what a reader of the screen is told as the screen changes. Each test draws body text,
 * labels and lines on a Screen and hands it to ScreenReadOut::Next, which returns only what is
 * news since the call before: changed text rows first, then the figure with its labels. The reader
 * keeps state between calls, so the order of drawing and reading is part of each test, and a Next
 * whose result is dropped sets the state that later ones are compared with. Whole repeats the last
 * screen read in full, and KeyRefused asks for a notice in the next reading.
 */
#include "common/read_out/screen_read_out.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "console/screen.h"

namespace tessalum {
namespace {

class ScreenReadOutTest : public ::testing::Test {
 protected:
  Screen screen;
  ScreenReadOut read_out;

  // Writes without a label number, which makes the characters body text. Unlike Label it writes
  // its blanks, so it can also wipe cells.
  void Write(int row, int column, std::string_view text) {
    screen.SetCursor(row, column);
    screen.PutText(text);
  }

  // As a label is written: its blanks write nothing.
  void Label(int row, int column, std::string_view text, std::uint8_t label) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] == ' ') continue;
      screen.SetCursor(row, column + static_cast<int>(i));
      screen.PutText(text.substr(i, 1), label);
    }
  }

  // A grid of lines over rows 1 to 12, columns 45 to 70.
  void DrawGrid() {
    // Cells are 8 pixels square: column 45 starts at x = 44 * 8 = 352 and row 12 ends at y = 12 *
    // 8 - 1 = 95. The lines are closer than a cell is high, so they run through the cells of the
    // labels' blanks.
    for (int x = 352; x <= 560; x += 8) screen.DrawLine(x, 0, x, 95);
    for (int y = 0; y <= 95; y += 4) screen.DrawLine(352, y, 560, y);
  }
};

TEST_F(ScreenReadOutTest, LabelsAreReadApartAfterTheBodyTextAndTheFigure) {
  Write(1, 1, "SLOPE AND THE COORDINATE PLANE");
  Write(2, 1, "THE POINT (X,Y) LIES X UNITS ACROSS AND");
  Write(6, 1, "   M = (Y2 - Y1) / (X2 - X1)");
  DrawGrid();
  Label(1, 48, "Y", 1);
  Label(2, 56, "Y = 2X - 1", 2);  // its blanks show the grid
  // X and O share a row with one blank between them, which would read as one text. Only their
  // numbers, 3 and 4, part them.
  Label(6, 55, "X", 3);
  Label(6, 57, "O", 4);  // beside X: another label
  EXPECT_EQ(read_out.Next(screen),
            "SLOPE AND THE COORDINATE PLANE\n"
            "THE POINT (X,Y) LIES X UNITS ACROSS AND\n"
            "   M = (Y2 - Y1) / (X2 - X1)\n"
            "[figure]\n"
            "Y\n"
            "Y = 2X - 1\n"
            "X\n"
            "O\n");
}

TEST_F(ScreenReadOutTest, TextWrittenOverALabelIsBodyText) {
  Label(4, 10, "AB", 1);
  // C takes the cell of the B, so the label shrinks to A. In the body row the label's cell counts
  // as blank, which gives ten blanks before the C in column 11.
  Write(4, 11, "C");
  EXPECT_EQ(read_out.Next(screen), "          C\n[figure]\nA\n");
}

struct DecorationCase {
  const char* row;
  bool read;
};

TEST_F(ScreenReadOutTest, RowsOfOnlyBlanksAsterisksAndBoxDrawingAreNotRead) {
  const DecorationCase cases[] = {
      {"********************", false},
      {"*                 *", false},
      {"\xCD\xCD\xCD\xCD\xCD\xCD", false},                // ══════ (code page 437)
      {"\xC9\xCD\xCD\xBB  \xDA\xC4\xBF  \xB3 *", false},  // ╔══╗  ┌─┐  │ *
      {"*     Algebra     *", true},
      {"------", true},  // hyphens are text: a minus sign is one
      {"\xB3 1 \xB3", true},
      {"\xDB\xDB", true},  // full blocks: U+2588, outside the box-drawing characters
  };
  for (const DecorationCase& c : cases) {
    SCOPED_TRACE(c.row);
    screen.ClearScreen();
    // A new reader for each row: one that had read the rows before would report changes, not the
    // row by itself.
    ScreenReadOut fresh;
    Write(3, 5, c.row);
    EXPECT_EQ(fresh.Next(screen).empty(), !c.read);
  }
}

TEST_F(ScreenReadOutTest, OnlyWhatChangedIsReadAgainAndTheFigureWithAllItsLabels) {
  Write(1, 1, "FIRST");
  Write(21, 30, "CORRECT");
  DrawGrid();
  Label(3, 50, "A", 1);
  Label(5, 50, "B", 2);
  // The result is dropped. This call only sets what the following ones compare with.
  read_out.Next(screen);
  EXPECT_EQ(read_out.Next(screen), "") << "nothing changed";

  Write(21, 30, "       ");
  Write(22, 20, "SELECT THE CORRECT ANSWER");
  EXPECT_EQ(read_out.Next(screen), "SELECT THE CORRECT ANSWER\n") << "a row gone blank is not read";

  Label(5, 50, "C", 3);
  // Only the label in row 5 changed, but a figure is read as a whole, so the unchanged A comes
  // with it.
  EXPECT_EQ(read_out.Next(screen), "[figure]\nA\nC\n");

  // The row was read as blank in between, so the same word is a change again. It ends at column
  // 36, within the 40 columns of the text, so its 29 blanks are kept as an indent.
  Write(21, 30, "CORRECT");
  EXPECT_EQ(read_out.Next(screen), "                             CORRECT\n") << "the same verdict again is news";

  screen.ClearScreen();
  EXPECT_EQ(read_out.Next(screen), "") << "a blank screen has nothing to read";
  Label(3, 50, "A", 1);
  EXPECT_EQ(read_out.Next(screen), "[figure]\nA\n") << "labels alone are a figure";
}

TEST_F(ScreenReadOutTest, ARowWipedAndDrawnAgainIsReadWholeAsANewQuestionDrawsItAndARowLeftAsItStoodIsNot) {
  const std::string blanks(40, ' ');
  Write(1, 1, "2. (EXPRESSIONS)");
  Write(2, 1, "   WHICH EXPRESSION IS EQUAL TO");
  Write(22, 20, "SELECT THE CORRECT ANSWER");
  DrawGrid();
  Label(5, 50, "A", 1);
  read_out.Next(screen);

  // The next question: the text half wiped, then its rows drawn.
  for (int row = 1; row <= 20; ++row) Write(row, 1, blanks);
  Write(1, 1, "3. (EXPONENTS)");
  // The same text as before the wipe. It must still be read, because it belongs to the new
  // question; comparing only the characters at the two readings would miss it.
  Write(2, 1, "   WHICH EXPRESSION IS EQUAL TO");
  EXPECT_EQ(read_out.Next(screen), "3. (EXPONENTS)\n   WHICH EXPRESSION IS EQUAL TO\n")
      << "neither the prompt nor the figure, which stood as they were, is read";

  Write(2, 1, "   WHICH EXPRESSION IS EQUAL TO");
  Write(22, 20, "SELECT THE CORRECT ANSWER");
  EXPECT_EQ(read_out.Next(screen), "") << "text written again over itself, with no wipe, is no news";

  // Row 2 also holds body text. The label must not make that row news. B is read before A,
  // although it was drawn later, because it stands higher.
  Label(2, 45, "B", 2);
  EXPECT_EQ(read_out.Next(screen), "[figure]\nB\nA\n") << "a label drawn later is the figure's change alone";

  // The figure wiped and drawn again as it was, as a new page with the same figure draws it.
  for (int row = 1; row <= 12; ++row) Write(row, 41, blanks);
  DrawGrid();
  Label(2, 45, "B", 2);
  Label(5, 50, "A", 1);
  EXPECT_EQ(read_out.Next(screen), "[figure]\nB\nA\n");

  screen.ClearScreen();
  Write(22, 20, "SELECT THE CORRECT ANSWER");
  EXPECT_EQ(read_out.Next(screen), "SELECT THE CORRECT ANSWER\n") << "a cleared screen is drawn anew";
  screen.SetCursor(24, 1);
  // The line end scrolls the screen, so the prompt leaves row 22 and is read again from its new
  // row along with the new line.
  screen.PutLine("NEXT");
  EXPECT_EQ(read_out.Next(screen), "SELECT THE CORRECT ANSWER\nNEXT\n")
      << "rows scrolled up show what other rows showed";
}

TEST_F(ScreenReadOutTest, ARefusedKeyIsToldOnceUntilTheScreenChanges) {
  Write(22, 28, "SELECT THE CORRECT ANSWER");
  read_out.Next(screen);
  EXPECT_EQ(read_out.Next(screen), "") << "no key refused";
  // The call prints nothing itself; the notice comes with the next reading. It is told once, and
  // only a change of the screen allows it again.
  read_out.KeyRefused();
  EXPECT_EQ(read_out.Next(screen), kKeyRefusedNotice);
  read_out.KeyRefused();
  EXPECT_EQ(read_out.Next(screen), "") << "a second refused key at the same prompt";
  Write(21, 27, "CORRECT, THE ANSWER IS 'B'");
  EXPECT_EQ(read_out.Next(screen), "CORRECT, THE ANSWER IS 'B'\n");
  EXPECT_EQ(read_out.Whole(), "CORRECT, THE ANSWER IS 'B'\nSELECT THE CORRECT ANSWER\n") << "the notice is no row";
  read_out.KeyRefused();
  EXPECT_EQ(read_out.Next(screen), kKeyRefusedNotice) << "a key refused at the next prompt";
  // A refusal and a change before the same reading: the change wins and the notice is dropped.
  read_out.KeyRefused();
  Write(21, 27, "CORRECT, THE ANSWER IS 'C'");
  EXPECT_EQ(read_out.Next(screen), "CORRECT, THE ANSWER IS 'C'\n") << "a change is told, not the refusal";
}

TEST_F(ScreenReadOutTest, WholeReadsTheLastScreenAsIfNew) {
  // Whole takes no screen. It repeats what the last Next saw, so it is empty before the first one.
  EXPECT_EQ(read_out.Whole(), "");
  Write(1, 1, "*****");
  Write(2, 1, "FIRST");
  Write(22, 20, "PRESS SPACE BAR TO CONTINUE");
  DrawGrid();
  Label(4, 50, "X", 1);
  const std::string first = read_out.Next(screen);
  EXPECT_EQ(read_out.Next(screen), "");
  EXPECT_EQ(read_out.Whole(), first);
  EXPECT_EQ(first, "FIRST\nPRESS SPACE BAR TO CONTINUE\n[figure]\nX\n");
}

}  // namespace
}  // namespace tessalum
