// The reading loop, page turns, the step back and the restart, driven from
// the menu: B then A plays BAA, B then C plays the exercise lesson BCC.
#include <gtest/gtest.h>

#include <bit>

#include "common/key_scripts/key_script.h"
#include "console/font.h"
#include "tests/support/scenario.h"
#include "tests/support/screen_probe.h"

namespace tessalum {
namespace {

using testing::Scenario;

// Compared whole, so the leading blanks count: Row keeps blanks on the left of a line and drops
// those after its last character.
constexpr const char* kContinuePrompt = "                          PRESS SPACE BAR TO CONTINUE";

// Play stores the records as BAA and runs the keys from the menu; the checks then read the screen
// and lesson state where that run stopped. One test may play several times: each call writes BAA
// again and starts over at the menu.
class InterpreterTest : public ::testing::Test {
 protected:
  Scenario scenario;

  // With no keys the script is just B A, so a lesson without a fault stays at its first prompt.
  void Play(const std::vector<std::string_view>& records, std::string_view keys) {
    scenario.WriteLesson("BAA", records);
    scenario.Run("B A " + std::string(keys));
  }
  std::string Row(int row) const { return scenario.Row(row); }
  // Cells counts columns from 1 and includes both ends: 37 to 43 are the 7 letters of Algebra, 35
  // to 45 the 11 characters of Detail Menu.
  bool OnDetailPageB() const {
    return scenario.Cells(3, 37, 43) == "Algebra" && scenario.Cells(4, 35, 45) == "Detail Menu";
  }
  const LessonPlayer& lesson() const { return scenario.lesson(); }
};

TEST_F(InterpreterTest, TextLinesFillRowsFromTheTopUntilThePrompt) {
  Play({"FIRST", "SECOND", "THIRD", ":ET"}, "");
  EXPECT_EQ(Row(1), "FIRST");
  EXPECT_EQ(Row(2), "SECOND");
  EXPECT_EQ(Row(3), "THIRD");
  EXPECT_EQ(Row(4), "");
  EXPECT_EQ(Row(22), kContinuePrompt);
  EXPECT_EQ(Row(23), std::string(80, '*'));
  EXPECT_EQ(Row(24), "R = Restart  M = Menu  ← = Back");
  EXPECT_EQ(Row(25), "Q = Quit");
}

TEST_F(InterpreterTest, TheSpaceBarAtTheEndLeavesForTheDetailPage) {
  Play({"FIRST", "SECOND", "THIRD", ":ET"}, "<Space>");
  EXPECT_TRUE(OnDetailPageB());
  EXPECT_EQ(lesson().state().QuestionNo, 0);
  EXPECT_TRUE(lesson().state().LessonEnded);
  EXPECT_EQ(scenario.bells(), 0);
}

TEST_F(InterpreterTest, ThePageAfterAPauseStartsOnRow2AndTheSamePageAfterBackOnRow1) {
  Play({":RA", "PAGE TWO", ":RA", "PAGE THREE", ":ET"}, "<Space>");
  EXPECT_EQ(Row(1), "");
  EXPECT_EQ(Row(2), "PAGE TWO");
  scenario.Run("B A <Space> <Space>");
  EXPECT_EQ(Row(2), "PAGE THREE");
  scenario.Run("B A <Space> <Space> <BSpace>");
  EXPECT_EQ(Row(1), "PAGE TWO") << "Back shows the page before from row 1";
  // Back reads page two again, record 2, and waits at the pause that closes it, record 3.
  EXPECT_EQ(lesson().state().RecordNo, 3);
}

TEST_F(InterpreterTest, ALessonStartingWithAPauseShowsThePromptOverAnEmptyArea) {
  Play({":RA", "NEXT", ":ET"}, "");
  for (int row = 1; row <= 21; ++row) EXPECT_EQ(Row(row), "") << row;
  EXPECT_EQ(Row(22), kContinuePrompt);
}

TEST_F(InterpreterTest, BackAtTheFirstPageReadsTheLessonAgainFromRecord1) {
  Play({"ONE", ":RA", "TWO", ":ET"}, "<BSpace>");
  EXPECT_EQ(Row(1), "ONE");
  EXPECT_EQ(Row(22), kContinuePrompt);
  EXPECT_EQ(lesson().state().RecordNo, 2);
}

TEST_F(InterpreterTest, TheRowCounterFollowsEachCommand) {
  // Built from a count, since a literal would end at its first NUL. The cases hold only views, so
  // this string has to outlive them.
  const std::string nul_record(40, '\0');
  struct Case {
    std::vector<std::string_view> records;
    int row_of_next;
  };
  // A and B fill rows 1 and 2, so the number tells what the third record did to the counter: 1
  // sent it to the top, 3 left it alone, 4 used up a row as a text line does, and 6 is the row
  // below a label on row 5.
  const std::vector<Case> cases = {
      {{"A", "B", ":SC000000040040040040", "NEXT", ":ET"}, 1},
      {{"A", "B", ":SP000000040040040040", "NEXT", ":ET"}, 3},
      {{"A", "B", ":SG000000000000000000", "NEXT", ":ET"}, 3},
      {{"A", "B", ":SH05 0X", "NEXT", ":ET"}, 6},
      {{"A", "B", ":SF", "NEXT", ":ET"}, 1},
      {{"A", "B", ":SB", "NEXT", ":ET"}, 1},
      {{"A", "B", ":SD", "NEXT", ":ET"}, 1},
      {{"A", "B", nul_record, "NEXT", ":ET"}, 4},
      {{"A", "B", "", "NEXT", ":ET"}, 4},
  };
  for (const Case& c : cases) {
    Play(c.records, "");
    EXPECT_EQ(scenario.Cells(c.row_of_next, 1, 4), "NEXT") << c.records[2];
  }
}

TEST_F(InterpreterTest, HomeAndTopRecordsClearNothing) {
  // C lands on row 1 in place of A, while B still stands on row 2: the counter moved and nothing
  // was erased.
  Play({"A", "B", ":SF", "C", ":ET"}, "");
  EXPECT_EQ(Row(1), "C");
  EXPECT_EQ(Row(2), "B");
}

TEST_F(InterpreterTest, AClearRecordBlanksTheLessonAreaButNotTheStatusLines) {
  Play({"A", ":SG000000000000000000", ":SD", "B", ":ET"}, "");
  EXPECT_EQ(Row(1), "B");
  EXPECT_EQ(Row(2), "");
  EXPECT_EQ(Row(23), std::string(80, '*'));
}

TEST_F(InterpreterTest, TextLinesEraseTheFigureUnderColumns33To40) {
  // This grid spans x 260 to 460 and y 0 to 20, which is columns 33 to 58 of rows 1 to 3. Columns
  // 33 to 40 are x 256 to 319, so the text line on row 1 cuts off the grid's left part only.
  Play({":SG000000000150000020", "A", ":ET"}, "");
  EXPECT_EQ(Row(1).substr(0, 40), "A" + std::string(39, ' ')) << "no pixel of the grid is left in columns 33-40";
  EXPECT_NE(Row(1).substr(40), "") << "right of column 40 the grid stays";
  EXPECT_NE(Row(2).substr(32, 8), "        ") << "the grid shows below the text line";
}

TEST_F(InterpreterTest, ALabelLeavesTheFigureUnderItsBlanks) {
  // The label starts in column 33: A, a blank over the grid, B.
  auto blank_cell_pixels = [&] { return testing::LitPixels(scenario.screen(), 33 * 8, 0, 33 * 8 + 7, 7); };
  // The grid is measured alone first. Its top line at y 0 and its upright at x 267 both cross the
  // cell of column 34, x 264 to 271, so there is something for the blank to spare.
  Play({":SG000000000150000020", ":ET"}, "");
  const int grid_alone = blank_cell_pixels();
  ASSERT_GT(grid_alone, 0) << "the grid crosses the cell under the label's blank";
  Play({":SG000000000150000020", ":SH01 5A B", ":ET"}, "");
  EXPECT_EQ(scenario.Cells(1, 33, 35), "A B");
  EXPECT_EQ(blank_cell_pixels(), grid_alone) << "the blank left the grid's pixels as they were";
  int glyph_pixels = 0;
  // Each byte is one pixel line of the glyph, so the set bits add up to the pixels of a clean A.
  // The cell also held the grid's left edge at x 260; an equal count means those pixels were
  // replaced, not added to.
  for (std::uint8_t line : Glyph('A')) glyph_pixels += std::popcount(line);
  EXPECT_EQ(testing::LitPixels(scenario.screen(), 32 * 8, 0, 32 * 8 + 7, 7), glyph_pixels)
      << "A painted its whole cell";
}

TEST_F(InterpreterTest, AnAnswerOrAnOmissionRedrawsTheStatusLines) {
  // The label writes over the rule of asterisks on row 23.
  for (std::string_view keys : {"A", "O"}) {
    // A label's column field counts from column 28: 00 puts OVER at columns 28 to 31, which is
    // index 27 in the string of row 23.
    Play({"QUESTION", ":SH2300OVER", ":RCA", "NEXT PAGE", ":RA", ":ET"}, "");
    // Without this check the second run could pass with the rule never overwritten, and so prove
    // nothing about redrawing.
    ASSERT_EQ(Row(23).substr(27, 4), "OVER");
    Play({"QUESTION", ":SH2300OVER", ":RCA", "NEXT PAGE", ":RA", ":ET"}, keys);
    EXPECT_EQ(Row(23), std::string(80, '*')) << keys;
  }
}

TEST_F(InterpreterTest, AnUnrecognisedCommandEndsTheProgram) {
  // An unknown tag, a known one in lower case, one cut short and a lone colon: a record that
  // begins with a colon is not shown as text when its tag fails to match.
  for (std::string_view tag : {":XX", ":sd", ":S", ":"}) {
    Play({"TEXT", tag, "NEVER", ":ET"}, "<Space>");
    EXPECT_EQ(scenario.end().exit_status, 1) << tag;
    EXPECT_EQ(Row(1), " 0");
    // Going down to row 25 takes in the status lines, so the fatal end blanks those as well as the
    // lesson area.
    for (int row = 2; row <= 25; ++row) EXPECT_EQ(Row(row), "") << row;
    EXPECT_NE(scenario.end().report.find("BAA: record 2: unrecognised command"), std::string::npos)
        << scenario.end().report;
  }
}

TEST_F(InterpreterTest, PagesThatRunOffTheScreenEndWithAClearReport) {
  // Text lines do not stop at the status lines: records 1 to 25 take rows 1 to 25, and record 26
  // is the first without a row.
  std::vector<std::string_view> long_page(30, "LINE");
  long_page.push_back(":ET");
  Play(long_page, "");
  EXPECT_EQ(scenario.end().exit_status, 1);
  EXPECT_NE(scenario.end().report.find("BAA: record 26: cursor position row 26"), std::string::npos)
      << scenario.end().report;

  Play({"NO END RECORD"}, "");
  EXPECT_EQ(scenario.end().exit_status, 1) << "records past the end read as blank lines until the rows run out";
  EXPECT_NE(scenario.end().report.find("row 26"), std::string::npos);
}

TEST_F(InterpreterTest, ALabelOffTheScreenIsAFault) {
  Play({":SH30 0X", ":ET"}, "");
  EXPECT_EQ(scenario.end().exit_status, 1);
  EXPECT_NE(scenario.end().report.find("BAA: record 1:"), std::string::npos);
}

TEST_F(InterpreterTest, BackOverAClearOrTopRecordClearsTheWholeScreen) {
  for (std::string_view clearing : {":SD", ":SB"}) {
    // Two space bars reach THREE, and Back reads page two again, beginning with the clearing
    // record. Read on the way forward, a :SD leaves the status lines standing; on the way back
    // they go too.
    Play({"ONE", ":RA", clearing, "TWO", ":RA", "THREE", ":ET"}, "<Space> <Space> <BSpace>");
    EXPECT_EQ(Row(1), "TWO");
    EXPECT_EQ(Row(23), "") << "the status lines stay blank until they are drawn again";
    EXPECT_EQ(Row(24), "");
    scenario.Run("B A <Space> <Space> <BSpace> R");
    EXPECT_EQ(Row(23), std::string(80, '*')) << "the next navigation key draws them";
  }
}

TEST_F(InterpreterTest, RestartReadsTheLessonFromRecord1WithFreshTables) {
  Play({":Q00", "Q1", ":RCA", ":RA", "PAGE", ":ET"}, "A <Space> R");
  EXPECT_EQ(Row(1), "Q1");
  // The number is 1 because the restart has read :Q00 again and waits at its prompt; the score and
  // outcome below show that the earlier answer A is gone.
  EXPECT_EQ(lesson().state().QuestionNo, 1);
  EXPECT_EQ(lesson().state().ScoreTable[0].counts[1], 0) << "the correct answer was forgotten";
  EXPECT_EQ(lesson().state().QuestionTable[1].Outcome, 0);
  EXPECT_EQ(Row(22), "                           SELECT THE CORRECT ANSWER");
}

TEST_F(InterpreterTest, MAtAnyPromptLeavesTheLesson) {
  // M comes at the pause after PAGE, then at the question prompt, then at that prompt after one
  // more space bar.
  for (std::string_view keys : {"M", "<Space> M", "<Space> <Space> M"}) {
    Play({"PAGE", ":RA", ":Q00", "Q", ":RCA", ":ET"}, keys);
    EXPECT_TRUE(OnDetailPageB()) << keys;
    EXPECT_EQ(scenario.console().NavHint(), Hint::kMenu);
  }
}

TEST_F(InterpreterTest, QuestionRecordsClearTheLeftHalfAndKeepTheFigure) {
  Play({"TEXT", ":SC000000040040040040", ":Q00", "QUESTION", ":RCA", ":ET"}, "");
  EXPECT_EQ(Row(1), "QUESTION");
  EXPECT_EQ(Row(2), "") << "TEXT was cleared";
  // The box is the extent of the fixed circle. It begins at x 412, well clear of the left half,
  // which ends at x 319.
  EXPECT_GT(testing::LitPixels(scenario.screen(), 412, 34, 508, 74), 100) << "the circle stays right of it";
  EXPECT_EQ(lesson().state().QuestionNo, 1);
  // The table is indexed by question number, from 1, and holds the record of the :Q00 itself, here
  // the third.
  EXPECT_EQ(lesson().state().QuestionTable[1].QuestionRecordNo, 3);
}

TEST_F(InterpreterTest, PagingBackAndForthForLongDoesNotGrowAnything) {
  std::string keys;
  // A step back that kept an entry or a nested call for each page turn would pile up 100,000 of
  // them here.
  for (int i = 0; i < 50000; ++i) keys += "<Space> <BSpace> ";
  Play({"ONE", ":RA", "TWO", ":RA", "THREE", ":ET"}, keys);
  EXPECT_EQ(scenario.end().exit_status, 0);
  EXPECT_EQ(Row(1), "ONE");
  EXPECT_EQ(scenario.bells(), 0);
}

// A platform for runs in which something happens at a chosen moment: it
// hands out the keys of a key script in order, and calls `before_key` with
// the number (from 0) of each key just before handing it out and `on_present`
// with the number (from 1) of each picture shown.
class ScriptedPlatform final : public HeadlessPlatform {
 public:
  explicit ScriptedPlatform(std::string_view key_script) : HeadlessPlatform(ParseKeyScript(key_script).keys) {}

  // Both hooks start as functions that do nothing, so a test sets just the one it needs; calling
  // an empty std::function would throw.
  std::function<void(std::size_t)> before_key = [](std::size_t) {};
  std::function<void(int)> on_present = [](int) {};

  void Present(const Screen&) override { on_present(++presents_); }
  Key WaitForKey() override {
    // The hook runs before the base class takes the key, so a change it makes is in place when the
    // program receives that key. Once the script is used up there is no key to number, and the
    // base class alone decides what happens.
    if (keys_left() > 0) before_key(keys_taken_++);
    return HeadlessPlatform::WaitForKey();
  }

 private:
  std::size_t keys_taken_ = 0;
  int presents_ = 0;
};

TEST(RunEndReportTest, OnlyFaultsOfTheLessonNameTheRecord) {
  testing::TemporaryFolder folder;
  folder.Write("BAA", testing::LessonBytes({"FIRST", ":RA", ":ET"}));
  ScriptedPlatform platform("B A");
  platform.on_present = [](int picture) {
    // A RunEnd thrown by the platform comes out of Run with its report untouched, whereas the
    // label fault further down gains the lesson name and record number in front.
    if (picture == 3) throw RunEnd{kExitFatal, "cannot draw the window"};
  };
  const RunEnd end = Program(platform, folder.path()).Run();
  EXPECT_EQ(end.exit_status, kExitFatal);
  EXPECT_EQ(end.report, "cannot draw the window");

  Scenario scenario;
  scenario.WriteLesson("BAA", {"FIRST", ":SH2600X", ":ET"});
  scenario.Run("B A");
  EXPECT_EQ(scenario.end().report, "BAA: record 2: cursor position row 26, column 28 is outside the 25 by 80 screen");
}

// The lesson file may change while the student reads. Here an end record
// appears on the page just read; stepping back passes it, and the question
// prompt reached on the way forward then ends the lesson at the next key,
// whatever key it is.
TEST(ChangedLessonTest, AQuestionReachedAfterTheEndWasReadEndsTheLesson) {
  testing::TemporaryFolder folder;
  const std::vector<std::string_view> lesson = {"PAGE ONE", ":RA", "QUESTION", ":RCA", "PAGE THREE", ":RA", ":ET"};
  folder.Write("BCC", testing::LessonBytes(lesson));
  ScriptedPlatform platform("B C <Space> A <Space> <BSpace> X");
  platform.before_key = [&](std::size_t key) {
    // Counting from 0, the keys are B 0, C 1, space 2, A 3, space 4, backspace 5, X 6. The file
    // therefore changes while the lesson waits at its end prompt, just before the step back.
    if (key != 5) return;
    std::vector<std::string_view> changed = lesson;
    // Index 4 is record 5, PAGE THREE, the one straight after the question's :RCA.
    changed[4] = ":ET";
    folder.Write("BCC", testing::LessonBytes(changed));
  };
  // Kept in a variable because the score is read from its screen after Run has returned.
  Program program(platform, folder.path());
  program.Run();
  EXPECT_EQ(testing::CharactersAt(program.console().screen(), 7, 29, 50), "NUMBER CORRECT    =  1")
      << "the lesson came to its end, so its score follows";
}

}  // namespace
}  // namespace tessalum
