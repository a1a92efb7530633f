// The menu pages, their keys, and the lessons they start.
#include <gtest/gtest.h>

#include "tests/support/scenario.h"

namespace tessalum {
namespace {

using testing::Scenario;

// Drives the menu pages with scripted keys and checks the screen, bells and choices left when the
// keys are used up. Tests call Run first and only then read rows or state. Each Run starts again
// at the main page with its bells counted afresh, so a later script in the same test repeats the
// keys that lead to its page. ExpectBox holds the frame and footer that the main and detail pages
// share.
class MenuTest : public ::testing::Test {
 protected:
  Scenario scenario;
  std::string Row(int row) const { return scenario.Row(row); }

  void ExpectBox(const std::string& banner, const std::string& title, const std::string& heading) {
    const std::string rule = std::string(14, ' ') + std::string(51, '*');
    auto boxed = [](const std::string& text) {
      std::string row = std::string(14, ' ') + "*" + std::string(49, ' ') + "*";
      // Centres text on the 80 columns: 15 characters start at index 39 - 7 = 32, which is column
      // 33. Text over 49 characters would overwrite the side stars. An empty banner replaces
      // nothing and leaves a blank boxed row.
      row.replace(static_cast<std::size_t>(39 - text.size() / 2), text.size(), text);
      return row;
    };
    EXPECT_EQ(Row(1), rule);
    EXPECT_EQ(Row(2), boxed(banner));
    EXPECT_EQ(Row(3), boxed(title));
    EXPECT_EQ(Row(4), boxed(heading));
    EXPECT_EQ(Row(5), rule);
    EXPECT_EQ(Row(22), "                            SELECT ONE OF THE ABOVE");
    EXPECT_EQ(Row(23), std::string(80, '*'));
    EXPECT_EQ(Row(24), "M = Main Menu");
    EXPECT_EQ(Row(25), "Q = Quit");
  }
};

TEST_F(MenuTest, TheMainPageIsTheFirstScreen) {
  scenario.Run("");
  ExpectBox("ZEPHYL SOFTWARE", "VAQ TESSALUM", "MAIN MENU");
  EXPECT_EQ(scenario.Cells(2, 33, 47), "ZEPHYL SOFTWARE");
  EXPECT_EQ(scenario.Cells(3, 34, 45), "VAQ TESSALUM");
  EXPECT_EQ(scenario.Cells(4, 36, 44), "MAIN MENU");
  EXPECT_EQ(Row(9), "         A. SYSTEM USER'S GUIDE");
  EXPECT_EQ(Row(10), "");
  EXPECT_EQ(Row(11), "         B. Algebra");
  EXPECT_EQ(Row(13), "");
  EXPECT_EQ(scenario.console().NavHint(), Hint::kMenu);
  EXPECT_EQ(scenario.menu().MainChoice(), MainEntry::kNone);
}

TEST_F(MenuTest, TheDetailPagesListTheirLessons) {
  scenario.Run("A");
  ExpectBox("", "SYSTEM USER'S GUIDE", "Detail Menu");
  EXPECT_EQ(scenario.Cells(3, 31, 49), "SYSTEM USER'S GUIDE");
  EXPECT_EQ(scenario.Cells(4, 35, 45), "Detail Menu");
  EXPECT_EQ(Row(9), "         A. Using the ALGEBRA MODULE");
  EXPECT_EQ(Row(11), "         B. Organization Of The System");
  EXPECT_EQ(Row(13), "");

  // B is pressed on the main page here, not on the guide's page, where it would start lesson AB.
  scenario.Run("B");
  ExpectBox("", "Algebra", "Detail Menu");
  EXPECT_EQ(scenario.Cells(3, 37, 43), "Algebra");
  EXPECT_EQ(Row(9), "         A. Definitions, Analysis And Strategies");
  EXPECT_EQ(Row(11), "         B. Examples With HELPSTEPS");
  EXPECT_EQ(Row(13), "         C. Examples Without HELPSTEPS");
  // Entries stand on every second row from 9, so a page of three leaves row 15 empty.
  EXPECT_EQ(Row(15), "") << "the fourth entry line is blank";
  EXPECT_EQ(scenario.menu().MainChoice(), MainEntry::kAlgebra);
}

TEST_F(MenuTest, KeysThatNoPageTakesRingTheBell) {
  struct Case {
    std::string_view keys;
    int bells;
  };
  // The first script skips A, B, M and Q, which the main page takes. After A only two entries
  // exist, so C and D both ring; after B there are three, so the bells start at D.
  for (const Case& c : {Case{"C D E F G H I J K L N O P", 13}, Case{"R S Z", 3}, Case{"a b q m", 4},
                        Case{"1 <Space> <BSpace> <Enter> <Up> <F1>", 6}, Case{"A C D", 2}, Case{"B D E P", 3}}) {
    scenario.Run(c.keys);
    EXPECT_EQ(scenario.bells(), c.bells) << c.keys;
    EXPECT_EQ(Row(22), "                            SELECT ONE OF THE ABOVE");
  }
}

TEST_F(MenuTest, MLeadsToTheMainPageFromEveryPage) {
  for (std::string_view keys : {"M", "A M", "B M"}) {
    scenario.Run(keys);
    EXPECT_EQ(scenario.Cells(4, 36, 44), "MAIN MENU") << keys;
    EXPECT_EQ(scenario.menu().MainChoice(), MainEntry::kNone);
    // M is accepted on the main page too, where it changes nothing but still rings no bell.
    EXPECT_EQ(scenario.bells(), 0);
  }
}

TEST_F(MenuTest, MInTheExerciseLessonLeavesItWithoutTheReviewOrTheScore) {
  scenario.WriteLesson("BCC", {":Q00", "FIRST", ":RCA", ":Q00", "SECOND", ":RCA", ":ET"});
  // O omits the first question and M is pressed at the second, so a question is left over that a
  // review could have asked again.
  scenario.Run("B C O M");
  EXPECT_EQ(scenario.Cells(3, 37, 43), "Algebra") << "detail page B, straight away";
  EXPECT_EQ(Row(22), "                            SELECT ONE OF THE ABOVE");
}

TEST_F(MenuTest, QDeclinedRestoresThePromptAndThePageKeepsWorking) {
  scenario.Run("B Q");
  EXPECT_EQ(Row(22), "                        DO YOU REALLY WISH TO QUIT Y/N");
  scenario.Run("B Q N");
  EXPECT_EQ(Row(22), "                            SELECT ONE OF THE ABOVE");
  scenario.Run("B Q N Q N Q N M");
  EXPECT_EQ(scenario.Cells(4, 36, 44), "MAIN MENU");
}

TEST_F(MenuTest, EachEntryPlaysItsOwnLessonAndReturnsToItsPage) {
  struct Case {
    std::string keys;
    std::string file;
    Hint nav_hint;
    AlgebraLesson detail_choice;
    std::string title;  // of the page the lesson returns to
  };
  using enum AlgebraLesson;
  for (const Case& c : {Case{"A A", "AA", Hint::kLesson, kNone, "SYSTEM USER'S GUIDE"},
                        Case{"A B", "AB", Hint::kLesson, kNone, "SYSTEM USER'S GUIDE"},
                        Case{"B A", "BAA", Hint::kLesson, kDefinitions, "Algebra"},
                        Case{"B B", "BBB", Hint::kLesson, kGuidedExamples, "Algebra"},
                        Case{"B C", "BCC", Hint::kExercise, kExercises, "Algebra"}}) {
    Scenario run;
    // All five files exist and each names itself on row 1, so an entry that opened the wrong one
    // would show up.
    for (std::string name : {"AA", "AB", "BAA", "BBB", "BCC"}) run.WriteLesson(name, {"LESSON " + name, ":ET"});
    run.Run(c.keys);
    EXPECT_EQ(run.Row(1), "LESSON " + c.file) << c.keys;
    EXPECT_EQ(run.lesson().state().LessonFileName, c.file);
    EXPECT_EQ(run.console().NavHint(), c.nav_hint);
    EXPECT_EQ(run.lesson().state().DetailChoice, c.detail_choice);
    // BCC takes one more space bar press than the others before its page returns. The bell count
    // of 0 below shows that neither press is refused.
    run.Run(c.keys + " <Space>" + (c.file == "BCC" ? " <Space>" : ""));
    // The expected index is the zero-based start that ExpectBox centres on: for Algebra, 40 - 3 -
    // 1 = 36.
    EXPECT_EQ(run.Row(3).find(c.title), static_cast<std::size_t>(40 - c.title.size() / 2 - 1)) << c.keys;
    EXPECT_EQ(run.lesson().state().DetailChoice, AlgebraLesson::kNone);
    EXPECT_EQ(run.bells(), 0);
  }
}

TEST_F(MenuTest, AMissingLessonFileIsReportedAndNothingIsCreated) {
  scenario.Run("A B");
  EXPECT_EQ(Row(12), "                           LESSON FILE AB NOT FOUND");
  EXPECT_EQ(Row(22), "                          PRESS SPACE BAR TO CONTINUE");
  // X is refused with one bell and the message waits on; only the space bar returns to the detail
  // page.
  scenario.Run("A B X <Space>");
  EXPECT_EQ(scenario.bells(), 1);
  EXPECT_EQ(scenario.Cells(3, 31, 49), "SYSTEM USER'S GUIDE");
  EXPECT_TRUE(std::filesystem::is_empty(scenario.folder().path()));
  // One space bar press is enough here, against two after BCC has been played.
  scenario.Run("B C <Space>");
  EXPECT_EQ(scenario.Cells(3, 37, 43), "Algebra") << "no review and no score for a lesson not played";
}

}  // namespace
}  // namespace tessalum
