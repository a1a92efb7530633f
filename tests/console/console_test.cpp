/*
 * Checks how the console places, clears and overlays text, and how it takes keys. The fixture
 * starts a console on a headless platform with a list of keys given beforehand, so no window or
 * keyboard is needed. The tests then act through Console and look at the Screen for characters,
 * lit pixels and labels. Two positions are in play: CursorRow and CursorCol are the console's own,
 * and the screen has a cursor besides; after a clear they differ, and both are checked.
 */
#include "console/console.h"

#include <gtest/gtest.h>

#include "headless/headless_platform.h"
#include "shell/startup.h"
#include "tests/support/keys.h"
#include "tests/support/screen_probe.h"

namespace tessalum {
namespace {

using testing::CharactersAt;
using testing::DumpRow;
using testing::LitPixels;

class ConsoleTest : public ::testing::Test {
 protected:
  // The keys go in at construction, so a test that needs some derives a fixture which passes them.
  // StartUp also fills a table of menu texts, which these tests do not use and which ends with the
  // constructor.
  explicit ConsoleTest(std::vector<Key> keys = {}) : platform(std::move(keys)) {
    MenuTextTable menu_texts;
    StartUp(console, platform, menu_texts);
  }

  // The order matters: members are built as they are declared, and the console takes the platform,
  // and screen the console, when they are built.
  HeadlessPlatform platform;
  Console console{platform};
  Screen& screen = console.screen();

  // Fills columns 1-79 of `row`, and column 80 on the rows that do not scroll
  // when it is written.
  void FillRow(int row, char c) {
    screen.SetCursor(row, 1);
    screen.PutText(std::string(79, c));
    if (row >= Screen::kLastScrollingRow) return;
    screen.SetCursor(row, 80);
    screen.PutText(std::string(1, c));
  }
};

TEST_F(ConsoleTest, PrintCentredPlacesOddAndEvenTexts) {
  struct Case {
    std::size_t length;
    int first_column;
  };
  // The columns follow 40 - length / 2 in whole numbers: 27 gives 40 - 13 = 27 and 2 gives 40 - 1
  // = 39. The cursor is left where the text starts, not after its end.
  for (const Case& c : {Case{27, 27}, Case{25, 28}, Case{51, 15}, Case{79, 1}, Case{2, 39}}) {
    const std::string text(c.length, 'X');
    console.PrintCentred(22, text);
    EXPECT_EQ(console.CursorRow(), 22);
    EXPECT_EQ(console.CursorCol(), c.first_column) << c.length;
    EXPECT_EQ(CharactersAt(screen, 22, c.first_column, c.first_column + static_cast<int>(c.length) - 1), text);
    screen.ClearScreen();
  }
}

TEST(CentringRulesTest, TheThreeRulesPartOnlyWhereTheyShould) {
  struct Case {
    std::size_t length;
    int centred, closing_screen, even_margins;
  };
  // The expected columns fit 40 - length / 2, (80 - length) / 2 and one more than the second. For
  // 43 that is 19, 18 and 19; for 40 it is 20, 20 and 21. The first two part only at odd lengths,
  // so both kinds are needed here.
  for (const Case& c : {Case{40, 20, 20, 21}, Case{43, 19, 18, 19}, Case{30, 25, 25, 26}, Case{15, 33, 32, 33}}) {
    const std::string text(c.length, 'X');
    EXPECT_EQ(CentredColumn(text), c.centred) << c.length;
    EXPECT_EQ(ClosingScreenColumn(text), c.closing_screen) << c.length;
    EXPECT_EQ(EvenMarginsColumn(text), c.even_margins) << c.length;
  }
}

TEST_F(ConsoleTest, PrintCentredOfAnEmptyTextOnlyMovesTheRow) {
  console.PrintCentred(5, "");
  EXPECT_EQ(console.CursorRow(), 5);
  // The same rule with length 0 gives 40 - 0 = 40.
  EXPECT_EQ(console.CursorCol(), 40);
  EXPECT_EQ(LitPixels(screen, 0, 0, 639, 199), 0);
}

TEST_F(ConsoleTest, ClearLessonAreaKeepsColumn80AndTheStatusLines) {
  for (int row = 1; row <= 25; ++row) FillRow(row, '#');
  // Puts the console's row at 12 first, so that the 0 expected after the clear must come from the
  // clear.
  console.MoveCursor(12, 1);
  console.ClearLessonArea();
  for (int row = 1; row <= 22; ++row) {
    EXPECT_EQ(CharactersAt(screen, row, 1, 80), std::string(79, ' ') + "#") << row;
  }
  // Compared up to column 79 only, because FillRow leaves column 80 unwritten from the last
  // scrolling row on.
  for (int row = 23; row <= 25; ++row) EXPECT_EQ(CharactersAt(screen, row, 1, 79), std::string(79, '#'));
  EXPECT_EQ(console.CursorRow(), 0);
  EXPECT_EQ(screen.cursor_row(), 23);
  EXPECT_EQ(screen.cursor_column(), 1);
}

// A figure's description holds for its page: a question that clears only
// the text half keeps it, a page turn or a cleared screen forgets it.
TEST_F(ConsoleTest, AFiguresDescriptionLastsUntilItsFigureIsCleared) {
  screen.DescribeFigure("A LINE ACROSS.");
  console.ClearTextHalf();
  EXPECT_EQ(screen.FigureDescription(), "A LINE ACROSS.");
  console.ClearLessonArea();
  EXPECT_EQ(screen.FigureDescription(), "");
  screen.DescribeFigure("A CIRCLE.");
  screen.ClearScreen();
  EXPECT_EQ(screen.FigureDescription(), "");
}

TEST_F(ConsoleTest, ClearTextHalfKeepsTheFigureAndThePromptRow) {
  for (int row = 1; row <= 22; ++row) FillRow(row, '#');
  // x 320 is the first pixel of column 41, just right of the text half, and y 0 to 159 covers rows
  // 1 to 20. A wipe one pixel too wide would cut the line.
  screen.DrawLine(320, 0, 320, 159);
  console.ClearTextHalf();
  for (int row = 1; row <= 20; ++row) {
    EXPECT_EQ(CharactersAt(screen, row, 1, 41), std::string(40, ' ') + "#") << row;
  }
  EXPECT_EQ(LitPixels(screen, 320, 0, 320, 159), 160) << "the figure right of column 40 stays";
  // Row 21 is wiped through column 79, not just to column 40 as the rows above it are, and row 22
  // is left alone.
  EXPECT_EQ(CharactersAt(screen, 21, 1, 80), std::string(79, ' ') + "#");
  EXPECT_EQ(CharactersAt(screen, 22, 1, 80), std::string(80, '#'));
  EXPECT_EQ(console.CursorRow(), 0);
  EXPECT_EQ(screen.cursor_row(), 22);
  EXPECT_EQ(screen.cursor_column(), 1);
}

TEST_F(ConsoleTest, StatusLinesShowTheChosenHints) {
  console.ShowNavHintOf(Hint::kMenu);
  console.ShowStatusLines();
  EXPECT_EQ(CharactersAt(screen, 23, 1, 80), std::string(80, '*'));
  EXPECT_EQ(CharactersAt(screen, 24, 1, 29), "M = Main Menu" + std::string(16, ' '));
  EXPECT_EQ(CharactersAt(screen, 25, 1, 8), "Q = Quit");
  EXPECT_EQ(console.CursorRow(), 25);
  EXPECT_EQ(console.CursorCol(), 1);

  console.ShowNavHintOf(Hint::kExercise);
  console.ShowStatusLines();
  EXPECT_EQ(CharactersAt(screen, 24, 1, 42), "R = Restart  M = Menu  O = Omit  \x1b = Back ");
  // The count is in bytes: the 33 characters before the arrow, 3 bytes for the arrow in UTF-8 and
  // the blank after it make 37.
  EXPECT_EQ(testing::DumpRow(screen, 24).substr(0, 37), "R = Restart  M = Menu  O = Omit  ← ");
  console.ShowNavHintOf(Hint::kLesson);
  console.ShowStatusLines();
  // The lesson's hint is ten characters shorter than the exercises' 42, so the end of the older
  // hint stays visible from column 33 on.
  EXPECT_EQ(CharactersAt(screen, 24, 1, 42), console.HintLines[2] + console.HintLines[3].substr(32))
      << "rows 24 and 25 are written over, not blanked";
}

TEST_F(ConsoleTest, OverlayTextStopsAfterColumn79) {
  const std::string text = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  // From column 60, 20 of the 26 letters fit up to column 79. The rest are dropped, not wrapped,
  // and column 80 stays blank. The second text ends at column 55, and there the console's column
  // goes back to 1.
  console.OverlayText(5, 60, text);
  EXPECT_EQ(CharactersAt(screen, 5, 60, 80), text.substr(0, 20) + " ");
  EXPECT_EQ(console.CursorCol(), 80);

  console.OverlayText(6, 30, text);
  EXPECT_EQ(CharactersAt(screen, 6, 30, 55), text);
  EXPECT_EQ(console.CursorCol(), 1);
  EXPECT_EQ(console.CursorRow(), 6);
}

TEST_F(ConsoleTest, OverlayTextLeavesWhatLiesUnderItsBlanks) {
  screen.DrawLine(0, 36, 639, 36);  // through row 5
  console.OverlayText(5, 30, "A   B" + std::string(21, ' '));
  // The blanks of the text stand in columns 31 to 33, which are x 240 to 263: 24 pixels, all still
  // lit by the line.
  EXPECT_EQ(LitPixels(screen, 30 * 8, 36, 33 * 8 - 1, 36), 24) << "the three blank cells keep the line";
  EXPECT_EQ(CharactersAt(screen, 5, 30, 34), "A   B");
}

TEST_F(ConsoleTest, EachOverlayIsALabelOfItsOwnAndItsBlanksAreNone) {
  console.OverlayText(5, 30, "A B" + std::string(23, ' '));
  // Starts on a cell that the first overlay covered with one of its closing blanks. Since blanks
  // write nothing, the cell is free, and C gets a label number of its own.
  console.OverlayText(5, 33, "C" + std::string(25, ' '));
  EXPECT_NE(screen.LabelAt(5, 30), Screen::kNoLabel);
  EXPECT_EQ(screen.LabelAt(5, 32), screen.LabelAt(5, 30));
  EXPECT_EQ(screen.LabelAt(5, 31), Screen::kNoLabel) << "a label's blank writes nothing";
  EXPECT_NE(screen.LabelAt(5, 33), Screen::kNoLabel);
  EXPECT_NE(screen.LabelAt(5, 33), screen.LabelAt(5, 30)) << "labels side by side are told apart";
  for (int column = 1; column <= 80; ++column) {
    EXPECT_EQ(screen.LabelAt(24, column), Screen::kNoLabel) << "the hints are text, column " << column;
  }
}

TEST_F(ConsoleTest, RingBellSoundsWithoutMovingTheCursor) {
  screen.SetCursor(7, 33);
  console.RingBell();
  EXPECT_EQ(platform.bells(), 1);
  EXPECT_EQ(screen.cursor_row(), 7);
  EXPECT_EQ(screen.cursor_column(), 33);
}

class TypedAheadTest : public ConsoleTest {
 protected:
  // Five keys are waiting: A, b, Enter, the space bar and Z.
  TypedAheadTest() : ConsoleTest(CharacterKeys("Ab\r Z")) {}
};

TEST_F(TypedAheadTest, WaitSpaceRingsForEveryOtherKeyInOrder) {
  console.WaitSpace();
  // A, b and Enter each ring once. The space bar ends the wait without a bell, and Z stays in the
  // queue for the next WaitKey.
  EXPECT_EQ(platform.bells(), 3);
  EXPECT_EQ(console.WaitKey(), CharacterKey('Z')) << "the space bar was the last key taken";
}

TEST_F(TypedAheadTest, StartUpSwitchesCapsLockOnAndFillsTheTables) {
  EXPECT_TRUE(platform.caps_lock());
  EXPECT_EQ(console.CursorCol(), 1);
  EXPECT_EQ(console.CursorRow(), 0);
  // Code 27 shows as the left arrow that pictures the Back key.
  for (const auto& [index, shown] : {std::pair{Hint::kLesson, "R = Restart  M = Menu  ← = Back"},
                                     std::pair{Hint::kExercise, "R = Restart  M = Menu  O = Omit  ← = Back"}}) {
    // Without the clear, the end of a longer hint shown before would stay on row 24 and spoil the
    // comparison.
    screen.ClearScreen();
    console.ShowNavHintOf(index);
    console.ShowStatusLines();
    const std::string row = DumpRow(screen, 24);
    // Cuts the blanks at the end of the row. On a row of blanks alone the search gives npos, and
    // npos + 1 is 0, so the text compared is empty.
    EXPECT_EQ(row.substr(0, row.find_last_not_of(' ') + 1), shown);
  }
}

}  // namespace
}  // namespace tessalum
