// The review of unanswered questions after the exercise lesson, and the score.
#include <gtest/gtest.h>

#include "tests/support/scenario.h"

namespace tessalum {
namespace {

using testing::Scenario;

// Six questions in section 0, one a page, each answered A.
std::vector<std::string_view> SixQuestions() {
  // Static because the returned views point into these strings, which must outlive the call.
  static const std::vector<std::string> kTexts = {"QUESTION 1", "QUESTION 2", "QUESTION 3",
                                                  "QUESTION 4", "QUESTION 5", "QUESTION 6"};
  std::vector<std::string_view> records;
  for (const std::string& text : kTexts) records.insert(records.end(), {":Q00", text, ":RCA"});
  records.push_back(":ET");
  return records;
}

// Runs key scripts against lesson BCC and reads back the screen and the counts. Play writes the
// lesson before it runs the keys; tests that call scenario.Run again repeat B C because a run
// starts from the menu.
class ReviewTest : public ::testing::Test {
 protected:
  Scenario scenario;

  void Play(std::string_view keys) {
    scenario.WriteLesson("BCC", SixQuestions());
    scenario.Run("B C " + std::string(keys));
  }
  std::string Row(int row) const { return scenario.Row(row); }
  int Count(int outcome) const {
    return scenario.lesson().state().ScoreTable[0].counts[static_cast<std::size_t>(outcome)];
  }
};

// Answers questions 1, 3, 4 and 6 right and omits 2 and 5, ending at the
// review offer.
constexpr std::string_view kOmitTwoAndFive = "A <Space> O A <Space> A <Space> O A <Space> <Space>";

// The script has no space after O, since omitting moves straight on, while an answer waits at a
// continue prompt. The last space leaves the lesson's end prompt, which brings up the offer.
TEST_F(ReviewTest, TheOfferAppearsWhenQuestionsWereLeftUnanswered) {
  Play(kOmitTwoAndFive);
  EXPECT_EQ(Row(10), "                    PRESS 'U' TO REVIEW UNANSWERED QUESTIONS");
  EXPECT_EQ(Row(11), "                        OR PRESS SPACE BAR TO CONTINUE");
  EXPECT_EQ(Row(23), "") << "the offer clears the whole screen";
  EXPECT_EQ(Count(kUnanswered), 2);
}

// Lower-case u is refused like the other two keys, so the three keys ring three bells and the
// offer stays up.
TEST_F(ReviewTest, OnlyUAndTheSpaceBarAreTakenAtTheOffer) {
  Play(std::string(kOmitTwoAndFive) + " u A <Enter>");
  EXPECT_EQ(scenario.bells(), 3);
  EXPECT_EQ(Row(10), "                    PRESS 'U' TO REVIEW UNANSWERED QUESTIONS");
}

TEST_F(ReviewTest, EachUnansweredQuestionIsPresentedAgainInOrder) {
  Play(std::string(kOmitTwoAndFive) + " U");
  EXPECT_EQ(Row(1), "QUESTION 2");
  EXPECT_EQ(Row(23), std::string(80, '*'));
  EXPECT_EQ(Row(24), "R = Restart  M = Menu  O = Omit  ← = Back");
  // Each run replays the whole script and goes one step further: answering question 2 leads to
  // question 5, and answering that leads to the score, 4 + 2 = 6 right.
  scenario.Run("B C " + std::string(kOmitTwoAndFive) + " U A <Space>");
  EXPECT_EQ(Row(1), "QUESTION 5") << "the next unanswered question, from row 1";
  scenario.Run("B C " + std::string(kOmitTwoAndFive) + " U A <Space> A <Space>");
  EXPECT_EQ(Row(7), "                            NUMBER CORRECT    =  6");
  EXPECT_EQ(Row(9), "                             NUMBER INCORRECT  = 0");
  EXPECT_EQ(Row(11), "                            NUMBER UNANSWERED =  0");
  EXPECT_EQ(Count(kCorrect), 6);
}

TEST_F(ReviewTest, AQuestionOmittedAgainIsCountedOnceAndNotOfferedAgain) {
  // O skips question 2 a second time and A settles question 5, so 1 stays unanswered and 4 + 1 are
  // right; a second offer would show in place of the score.
  Play(std::string(kOmitTwoAndFive) + " U O A <Space>");
  EXPECT_EQ(Row(11), "                            NUMBER UNANSWERED =  1");
  EXPECT_EQ(Row(7), "                            NUMBER CORRECT    =  5");
}

// Back is tried at both prompts, before and after the answer to question 2; each try rings once
// and leaves the page where it was.
TEST_F(ReviewTest, BackIsRefusedDuringTheReview) {
  Play(std::string(kOmitTwoAndFive) + " U <BSpace> A <BSpace>");
  EXPECT_EQ(scenario.bells(), 2);
  EXPECT_EQ(Row(1), "QUESTION 2");
  EXPECT_EQ(Row(22), "                          PRESS SPACE BAR TO CONTINUE");
}

TEST_F(ReviewTest, TheSpaceBarAtTheOfferGoesStraightToTheScore) {
  Play(std::string(kOmitTwoAndFive) + " <Space>");
  EXPECT_EQ(Row(7), "                            NUMBER CORRECT    =  4");
  EXPECT_EQ(Row(11), "                            NUMBER UNANSWERED =  2");
}

TEST_F(ReviewTest, MDuringTheReviewShowsTheTrueScore) {
  // M at question 2's prompt: it is still unanswered, and so is question 5.
  Play(std::string(kOmitTwoAndFive) + " U M");
  EXPECT_EQ(Row(11), "                            NUMBER UNANSWERED =  2");
  EXPECT_EQ(Row(7), "                            NUMBER CORRECT    =  4");
  // M at the continue prompt after answering question 2 settles it.
  scenario.Run("B C " + std::string(kOmitTwoAndFive) + " U A M");
  EXPECT_EQ(Row(11), "                            NUMBER UNANSWERED =  1");
  EXPECT_EQ(Row(7), "                            NUMBER CORRECT    =  5");
}

TEST_F(ReviewTest, RDuringTheReviewPlaysTheLessonAgainWithoutAScore) {
  // The two scripts press R at the question prompt and at the continue prompt after an answer.
  // Either way the counts are cleared and question 1 is numbered 1 again, so the second pass does
  // not add to the first.
  for (std::string_view restart : {" U R", " U A R"}) {
    Play(std::string(kOmitTwoAndFive) + std::string(restart));
    EXPECT_EQ(Row(1), "QUESTION 1") << restart;
    EXPECT_EQ(Row(22), "                           SELECT THE CORRECT ANSWER");
    EXPECT_EQ(scenario.lesson().state().QuestionNo, 1);
    EXPECT_EQ(Count(kCorrect) + Count(kUnanswered), 0);
    EXPECT_EQ(scenario.lesson().state().ReviewState, ReviewStage::kNotReviewing);
  }
}

TEST_F(ReviewTest, WithEveryQuestionAnsweredTheScoreFollowsAtOnce) {
  Play("A <Space> B <Space> A <Space> A <Space> A <Space> A <Space> <Space>");
  EXPECT_EQ(Row(7), "                            NUMBER CORRECT    =  5");
  EXPECT_EQ(Row(9), "                             NUMBER INCORRECT  = 1");
  EXPECT_EQ(Row(11), "                            NUMBER UNANSWERED =  0");
  EXPECT_EQ(Row(10), "");
}

// The wrong answer in section 3 shows in neither row, although that section was current when the
// lesson ended.
TEST_F(ReviewTest, TheScoreIsSectionZerosWhicheverSectionTheLastQuestionWasIn) {
  scenario.WriteLesson("BCC", {":Q00", "IN SECTION 0", ":RCA", ":Q03", "IN SECTION 3", ":RCA", ":ET"});
  scenario.Run("B C A <Space> B <Space> <Space>");
  EXPECT_EQ(Row(7), "                            NUMBER CORRECT    =  1");
  EXPECT_EQ(Row(9), "                             NUMBER INCORRECT  = 0");
}

TEST_F(ReviewTest, TwoDigitCountsAllStartInColumn29) {
  std::vector<std::string_view> records;
  std::string keys;
  // The 36 questions split into 12 right, 12 wrong and 12 omitted; an omission needs no space.
  for (int i = 0; i < 36; ++i) {
    records.insert(records.end(), {":Q00", ":RCA"});
    keys += i < 12 ? "A <Space> " : i < 24 ? "B <Space> " : "O ";
  }
  records.push_back(":ET");
  scenario.WriteLesson("BCC", records);
  scenario.Run("B C " + keys + "<Space> <Space>");
  EXPECT_EQ(Row(7), "                            NUMBER CORRECT    =  12");
  // With two digits this row starts one column further left than with one digit, where it begins
  // in column 30.
  EXPECT_EQ(Row(9), "                            NUMBER INCORRECT  = 12");
  EXPECT_EQ(Row(11), "                            NUMBER UNANSWERED =  12");
}

TEST_F(ReviewTest, TheScoreWaitsForTheSpaceBarThenTheDetailPageReturns) {
  Play("A <Space> A <Space> A <Space> A <Space> A <Space> A <Space> <Space> X <Space>");
  EXPECT_EQ(scenario.bells(), 1);
  EXPECT_EQ(scenario.Cells(3, 37, 43), "Algebra");
  EXPECT_EQ(scenario.lesson().state().DetailChoice, AlgebraLesson::kNone);
}

TEST_F(ReviewTest, AQuestionPastRecord32767IsFoundAgain) {
  std::vector<std::string_view> records(40000, ":SF");  // home records draw nothing
  records.insert(records.end(), {":Q00", "FAR QUESTION", ":RCA", ":ET"});
  scenario.WriteLesson("BCC", records);
  scenario.Run("B C O <Space> U");
  EXPECT_EQ(Row(1), "FAR QUESTION");
  // The 40000 filler records put the question tag at record 40001, counting from 1, beyond what a
  // signed 16-bit number holds. Entry 1 of the table belongs to the first question.
  EXPECT_EQ(scenario.lesson().state().QuestionTable[1].QuestionRecordNo, 40001);
}

// The one question is omitted, which in BCC would bring the offer; here the space at the end
// prompt returns to the detail page.
TEST_F(ReviewTest, OtherLessonsHaveNoReviewOrScore) {
  scenario.WriteLesson("BAA", {":Q00", "Q", ":RCA", ":ET"});
  scenario.Run("B A O <Space>");
  EXPECT_EQ(scenario.Cells(3, 37, 43), "Algebra");
}

// The review leaves the record after its last question in the buffer, here
// the next question record; the next play must not count it as its own.
TEST(ReviewAgainTest, APlayAfterAReviewCountsOnlyTheQuestionsItReads) {
  Scenario scenario;
  scenario.WriteLesson("BCC", {"FIRST PAGE", ":RA", ":Q00", "QUESTION 1", ":RCA", ":Q00", "QUESTION 2", ":RCA", ":ET"});
  const std::string first_play = "B C <Space> O A <Space> <Space> U A <Space> <Space>";
  // The first play reviews question 1, so the record after it is question 2's tag. C then chooses
  // the lesson again; had the leftover tag been counted, QuestionNo would end at 3 instead of 2.
  scenario.Run(first_play + " C <Space> A <Space> A <Space> <Space>");
  EXPECT_EQ(scenario.lesson().state().QuestionNo, 2);
  EXPECT_EQ(scenario.Row(7), "                            NUMBER CORRECT    =  2") << "no review offer";
  EXPECT_EQ(scenario.Row(11), "                            NUMBER UNANSWERED =  0");
  scenario.Run(first_play + " C <Space> A <Space> O <Space> U");
  EXPECT_EQ(scenario.Row(1), "QUESTION 2") << "the second review starts at the omitted question";
}

}  // namespace
}  // namespace tessalum
