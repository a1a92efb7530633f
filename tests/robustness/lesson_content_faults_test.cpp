// Lessons whose fields lie outside what lessons are written with: labels off
// the screen, the largest and smallest numbers a field can hold, sections and
// question counts past the tables, pages longer than the screen, and control
// characters in text. Each plays, or ends on the fatal path with a report
// that names the record.
#include <gtest/gtest.h>

#include "tests/robustness/outcome.h"
#include "tests/support/scenario.h"
#include "tests/support/screen_probe.h"

namespace tessalum {
namespace {

using testing::ExpectRun;
using testing::FatalEndInBaa;
using testing::FatalInBaa;
using testing::kContinuePromptRow;
using testing::kQuestionPromptRow;
using testing::kRowPastTheScreen;
using testing::Plays;
using testing::Scenario;

struct ContentCase {
  std::string name;
  std::vector<std::string> records;
  std::string keys;  // after B A, which plays BAA
  testing::Expected expected;
};

std::vector<std::string> Repeated(const std::string& record, int times) {
  return std::vector<std::string>(static_cast<std::size_t>(times), record);
}

std::vector<std::string> Joined(std::vector<std::string> first, const std::vector<std::string>& then) {
  first.insert(first.end(), then.begin(), then.end());
  return first;
}

void RunCase(const ContentCase& c, Scenario& scenario) {
  const std::vector<std::string_view> records(c.records.begin(), c.records.end());
  scenario.WriteLesson("BAA", records);
  scenario.Run("B A " + c.keys);
  ExpectRun(scenario.end(), scenario.screen(), c.expected, c.name);
}

std::string Position(int row, int column) {
  return "cursor position row " + std::to_string(row) + ", column " + std::to_string(column) +
         " is outside the 25 by 80 screen";
}

TEST(LessonContentFaultTest, LabelsAtAndPastTheEdgesOfTheScreen) {
  const std::vector<ContentCase> cases = {
      {"column offset 52, the last column",
       {":SH0552XYZ", ":ET"},
       "",
       Plays({{5, std::string(79, ' ') + "X"}, {22, kContinuePromptRow}})},
      {"column offset 51, text running on", {":SH0151ABCDEF", ":ET"}, "", Plays({{1, std::string(78, ' ') + "A"}})},
      {"column offset 53", {":SH0553X", ":ET"}, "", FatalInBaa("record 1: " + Position(5, 81))},
      {"row 26", {":SH2600X", ":ET"}, "", FatalInBaa("record 1: " + Position(26, 28))},
      {"a blank row", {":SH  00X", ":ET"}, "", FatalInBaa("record 1: " + Position(0, 28))},
      {"a negative row", {":SH-100X", ":ET"}, "", FatalInBaa("record 1: " + Position(-1, 28))},
      {"the largest row and smallest offset", {":SH99-9X", ":ET"}, "", FatalInBaa("record 1: " + Position(99, 19))},
      {"row 25, then a text line", {":SH2500X", "BELOW", ":ET"}, "", FatalInBaa("record 2: " + kRowPastTheScreen)},
      // The text line on row 25 scrolls the rule of row 23 up to row 22, where the prompt is written over it.
      {"row 24, then a text line on row 25",
       {":SH2400X", "LAST ROW", ":ET"},
       "",
       Plays({{25, "LAST ROW"}, {22, std::string(26, '*') + "PRESS SPACE BAR TO CONTINUE" + std::string(27, '*')}})},
  };
  for (const ContentCase& c : cases) {
    Scenario scenario;
    RunCase(c, scenario);
  }
}

TEST(LessonContentFaultTest, SectionsAndQuestionCountsPastTheTables) {
  const std::vector<std::string> question = {"QUESTION", ":RCA"};
  const std::vector<ContentCase> cases = {
      {"section 15", Joined({":Q15"}, Joined(question, {":ET"})), "A",
       Plays({{1, "QUESTION"},
              {21, std::string("                          CORRECT, THE ANSWER IS 'A'")},
              {22, kContinuePromptRow}})},
      {"section 16", Joined({":Q16"}, question), "", FatalEndInBaa("record 1: question section 16 is outside 0 to 15")},
      {"section -1", Joined({":Q-1"}, question), "", FatalEndInBaa("record 1: question section -1 is outside 0 to 15")},
      {"section 99", Joined({":Q99"}, question), "", FatalEndInBaa("record 1: question section 99 is outside 0 to 15")},
      {"section .5, taken as 1", Joined({":Q.5"}, Joined(question, {":ET"})), "", Plays({{22, kQuestionPromptRow}})},
      {"45 questions", Joined(Repeated(":Q00", 45), {":RCA", ":ET"}), "A", Plays({{22, kContinuePromptRow}})},
      {"46 questions", Joined(Repeated(":Q00", 46), {":RCA", ":ET"}), "",
       FatalEndInBaa("record 46: more than 45 questions")},
      {"an answer before any question",
       {":RCA", ":ET"},
       "A",
       Plays({{21, std::string("                          CORRECT, THE ANSWER IS 'A'")}, {22, kContinuePromptRow}})},
      {"an answer record with a blank letter",
       {":RC", ":ET"},
       "A",
       Plays({{21, std::string("                           THE CORRECT ANSWER IS ' '")}})},
  };
  for (const ContentCase& c : cases) {
    Scenario scenario;
    RunCase(c, scenario);
  }
}

TEST(LessonContentFaultTest, PagesLongerThanTheScreenAndControlCharacters) {
  const std::vector<ContentCase> cases = {
      // Rows 24 and 25 scroll the rows above them; the prompt is written over that.
      {"25 text lines", Joined(Repeated("LINE", 25), {":ET"}), "",
       Plays({{25, "LINE"}, {22, "LINE" + std::string(22, ' ') + "PRESS SPACE BAR TO CONTINUE"}})},
      {"26 text lines", Joined(Repeated("LINE", 26), {":ET"}), "", FatalInBaa("record 26: " + kRowPastTheScreen)},
      {"no end record", {"ONLY LINE"}, "", FatalInBaa("record 26: " + kRowPastTheScreen)},
      {"40 000 top records before the end", Joined(Repeated(":SB", 40000), {"AFTER THEM", ":ET"}), "",
       Plays({{1, "AFTER THEM"}, {22, kContinuePromptRow}})},
      // A form feed clears the whole screen where it stands; the line after it goes on one row lower.
      {"a form feed in a text line", {"FIRST", "\f", "THIRD", ":ET"}, "", Plays({{1, ""}, {3, "THIRD"}})},
      {"new lines and cursor moves in a text line",
       {"AB\x1d\x1d\x1c"
        "C\r\nD",
        ":ET"},
       "",
       Plays({{1, "AC"}, {2, ""}, {3, "D"}, {22, kContinuePromptRow}})},
  };
  for (const ContentCase& c : cases) {
    Scenario scenario;
    RunCase(c, scenario);
  }
}

TEST(LessonContentFaultTest, BellsInATextLineRingAndDrawNothing) {
  Scenario scenario;
  scenario.WriteLesson("BAA", {"\a\aRANG", ":ET"});
  scenario.Run("B A");
  EXPECT_EQ(scenario.bells(), 2);
  EXPECT_EQ(scenario.Row(1), "RANG");
}

// Every x, y and edge field at the largest (999) and smallest (-99) value
// its three columns can hold: the figure is clipped to the canvas and the
// lesson plays on.
TEST(LessonContentFaultTest, FiguresWithTheLargestAndSmallestFieldValues) {
  struct FigureCase {
    std::string record;
    int lit_at_least;  // pixels lit right of the text, at x 260 and beyond
  };
  const std::vector<FigureCase> cases = {
      {":SP-99-99999999-99-99999-99", 200}, {":SP999999-99-99999999-99-99", 200}, {":SG-99-99-99999-99999", 1000},
      {":SG999999999-99999-99", 1},         {":SC-99-99999999-99-99999-99", 200}, {":SGABCDEFGHIJKLMNOPQR", 1},
  };
  for (const FigureCase& c : cases) {
    Scenario scenario;
    scenario.WriteLesson("BAA", {c.record, "AFTER THE FIGURE", ":ET"});
    scenario.Run("B A");
    EXPECT_EQ(scenario.end().exit_status, 0) << c.record;
    EXPECT_EQ(scenario.end().report, "") << c.record;
    EXPECT_GE(testing::LitPixels(scenario.screen(), 260, 0, 639, 199), c.lit_at_least) << c.record;
    EXPECT_EQ(scenario.Cells(22, 27, 53), "PRESS SPACE BAR TO CONTINUE") << c.record;
  }
}

}  // namespace
}  // namespace tessalum
