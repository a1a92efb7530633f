// The quit question, the closing screen, and the hand-off to VAQ.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "tests/support/scenario.h"

namespace tessalum {
namespace {

using testing::Scenario;

const std::string kQuitQuestion = "                        DO YOU REALLY WISH TO QUIT Y/N";

class HandOffTest : public ::testing::Test {
 protected:
  Scenario scenario;
  std::string Row(int row) const { return scenario.Row(row); }

  void ExpectClosingScreen() {
    // The 15 characters start in column 32 here, one column left of where the menu box puts them.
    EXPECT_EQ(scenario.Cells(3, 32, 46), "ZEPHYL SOFTWARE");
    EXPECT_EQ(scenario.Cells(5, 30, 49), "TESSALUM FOR THE VAQ");
    EXPECT_EQ(scenario.Cells(12, 26, 53), "To begin a different program");
    EXPECT_EQ(scenario.Cells(13, 23, 55), "insert the disk and press any key");
    // Row drops trailing blanks, so its length gives the last column in use: 48 for row 20 and 53
    // for row 22. The wording of these two rows is not compared.
    EXPECT_EQ(Row(20).size(), 29u + 19u) << "a 19-character notice from column 30";
    EXPECT_EQ(Row(22).size(), 24u + 29u) << "a 29-character name from column 25";
    EXPECT_EQ(scenario.Cells(20, 29, 29), " ");
    EXPECT_EQ(scenario.Cells(22, 24, 24), " ");
    for (int row : {1, 2, 4, 6, 11, 14, 19, 21, 23, 24, 25}) EXPECT_EQ(Row(row), "") << row;
  }
};

TEST_F(HandOffTest, OtherKeysAtTheQuitQuestionRingAndAskAgain) {
  // Lower-case y is refused just as X is: the answer must be a capital.
  scenario.Run("Q y X");
  EXPECT_EQ(scenario.bells(), 2);
  EXPECT_EQ(Row(22), kQuitQuestion);
  EXPECT_EQ(Row(23), std::string(80, '*')) << "the bell's new line draws nothing";
}

TEST_F(HandOffTest, YesShowsTheClosingScreenWithItsOwnCentring) {
  scenario.Run("Q y Y");
  ExpectClosingScreen();
  EXPECT_EQ(scenario.bells(), 1);
}

TEST_F(HandOffTest, QuittingInsideALessonClosesItsFileFirst) {
  scenario.WriteLesson("BAA", {"TEXT", ":RA", ":ET"});
  scenario.Run("B A Q Y");
  ExpectClosingScreen();
  // Run starts the program afresh, so the keys are given again from the main page. Declining must
  // bring back the lesson's own prompt with the page still standing.
  scenario.Run("B A Q N");
  EXPECT_EQ(Row(22), "                          PRESS SPACE BAR TO CONTINUE");
  EXPECT_EQ(Row(1), "TEXT");
}

TEST_F(HandOffTest, WithoutVaqTheFailureScreenOffersAnotherTry) {
  // F1 serves as the "any key" of the closing screen. With no VAQ in the folder the failure screen
  // follows; there n only rings, N goes back to the closing screen, and one more key repeats the
  // attempt.
  scenario.Run("Q Y <F1>");
  EXPECT_EQ(scenario.Cells(13, 29, 50), "PROGRAM DISK NOT FOUND");
  EXPECT_EQ(scenario.Cells(14, 18, 60), "DO YOU WISH TO GO BACK TO COMMAND LEVEL Y/N");
  EXPECT_EQ(Row(1), "");
  scenario.Run("Q Y <F1> n");
  EXPECT_EQ(scenario.bells(), 1);
  EXPECT_EQ(scenario.Cells(13, 29, 50), "PROGRAM DISK NOT FOUND");
  scenario.Run("Q Y <F1> N");
  ExpectClosingScreen();
  scenario.Run("Q Y <F1> N A");
  EXPECT_EQ(scenario.Cells(13, 29, 50), "PROGRAM DISK NOT FOUND") << "the next key tried again";
}

TEST_F(HandOffTest, YesAtTheFailureScreenReturnsToTheSystem) {
  // Y ends the program, so the Q after it is left unread.
  scenario.Run("Q Y A Y Q");
  EXPECT_EQ(scenario.end().exit_status, 0);
  EXPECT_EQ(scenario.end().report, "");
  const auto run = testing::RunTessalum({"--headless", "--keys=Q Y A Y"}, scenario.folder().path());
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_NE(run.standard_output.find("PROGRAM DISK NOT FOUND"), std::string::npos);
}

TEST(HandOffBinaryTest, VaqReplacesThisProgram) {
  testing::TemporaryFolder folder;
  // The script writes $0, the path it was started by, into its working directory. Finding ran-vaq
  // in the course folder therefore shows which directory VAQ ran in as well as how it was named.
  const auto vaq = folder.Write("VAQ", "#!/bin/sh\necho \"$0\" > ran-vaq\necho VAQ SPEAKING\n");
  ::chmod(vaq.c_str(), 0755);
  // The N would be taken by the failure screen if VAQ had not started.
  const auto run = testing::RunTessalum({"--headless", "--keys=Q Y <Space> N"}, folder.path());
  EXPECT_EQ(run.exit_status, 0);
  std::ifstream marker(folder.path() / "ran-vaq");
  std::string argument0;
  std::getline(marker, argument0);
  EXPECT_EQ(argument0, "./VAQ");
  // The closing screen was dumped before the hand-off; VAQ's own output follows.
  EXPECT_NE(run.standard_output.find("insert the disk and press any key"), std::string::npos);
  EXPECT_TRUE(run.standard_output.ends_with("VAQ SPEAKING\n")) << run.standard_output;
  EXPECT_EQ(run.standard_output.find("PROGRAM DISK NOT FOUND"), std::string::npos);
}

}  // namespace
}  // namespace tessalum
