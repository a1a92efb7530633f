// The question and continue prompts: answers, verdicts, omitting, the counts,
// and the navigation keys at both prompts.
#include <gtest/gtest.h>

#include "tests/support/scenario.h"

namespace tessalum {
namespace {

using testing::Scenario;

// Tells an open question from a settled one in these tests: row 22 shows this text while an answer
// is awaited and the continue prompt after a verdict.
const std::string kQuestionPrompt = "                           SELECT THE CORRECT ANSWER";
const std::string kContinuePrompt = "                          PRESS SPACE BAR TO CONTINUE";

// Two questions in section 0 with a page between them.
const std::vector<std::string_view> kTwoQuestions = {
    ":Q00", "FIRST QUESTION", ":RCB", ":RA", "BETWEEN", ":RA", ":Q00", "SECOND QUESTION", ":RCD", ":ET",
};

// Each test plays a short lesson through the whole program and then reads the prompts on screen,
// the per-section counts and the per-question entries. The counts and entries are kept separately,
// so many tests check both: stepping back must lower a count, while the entry still remembers the
// earlier answer.
class QuestionsTest : public ::testing::Test {
 protected:
  Scenario scenario;

  // Plays `records` as the exercise lesson BCC (O allowed) or, when
  // `guided`, as BBB (O refused).
  void Play(const std::vector<std::string_view>& records, std::string_view keys, bool guided = false) {
    // The lesson name decides whether O is accepted, and the menu keys must lead to the same
    // lesson that was written. A later scenario.Run has to repeat those menu keys itself.
    scenario.WriteLesson(guided ? "BBB" : "BCC", records);
    scenario.Run(std::string(guided ? "B B " : "B C ") + std::string(keys));
  }
  std::string Row(int row) const { return scenario.Row(row); }
  const LessonPlayer& lesson() const { return scenario.lesson(); }
  // The outcome constants serve directly as indexes into a section's counts.
  int Count(int section, int outcome) const {
    return lesson().state().ScoreTable[static_cast<std::size_t>(section)].counts[static_cast<std::size_t>(outcome)];
  }
  // Questions are numbered from 1; entry 0 takes an answer given before any question record was
  // read.
  const QuestionEntry& Entry(int q) const { return lesson().state().QuestionTable[static_cast<std::size_t>(q)]; }
};

TEST_F(QuestionsTest, ARightAnswerIsJudgedCountedAndFollowedByTheContinuePrompt) {
  Play(kTwoQuestions, "B");
  EXPECT_EQ(Row(21), "                          CORRECT, THE ANSWER IS 'B'");
  EXPECT_EQ(Row(22), kContinuePrompt);
  EXPECT_EQ(Entry(1).Outcome, kCorrect);
  // The code is the character value of the key pressed, 66 for B, and not the position of the
  // answer.
  EXPECT_EQ(Entry(1).AnswerCode, 66);
  EXPECT_EQ(Count(0, kCorrect), 1);
  EXPECT_EQ(scenario.bells(), 0);
}

TEST_F(QuestionsTest, AWrongAnswerNamesTheCorrectLetter) {
  Play(kTwoQuestions, "C");
  EXPECT_EQ(Row(21), "                           THE CORRECT ANSWER IS 'B'");
  EXPECT_EQ(Entry(1).Outcome, kIncorrect);
  EXPECT_EQ(Entry(1).AnswerCode, 67);
  EXPECT_EQ(Count(0, kIncorrect), 1);
}

TEST_F(QuestionsTest, KeysThatAreNoAnswerRingTheBellAndChangeNothing) {
  // Six keys and six bells, so each one is refused separately. Answers are capital letters, which
  // is why b is refused, and F lies past the last answer letter, E.
  Play(kTwoQuestions, "b <Space> F <Up> 1 <Enter>");
  EXPECT_EQ(scenario.bells(), 6);
  EXPECT_EQ(Row(22), kQuestionPrompt);
  EXPECT_EQ(Row(21), "");
  EXPECT_EQ(Entry(1).Outcome, kUnanswered);
  // An open question is not yet counted as unanswered; that count rises only when it is omitted.
  EXPECT_EQ(Count(0, kUnanswered) + Count(0, kCorrect) + Count(0, kIncorrect), 0);
}

TEST_F(QuestionsTest, OmitIsRefusedInGuidedExamplesAndAllowedInExercises) {
  Play(kTwoQuestions, "O", /*guided=*/true);
  EXPECT_EQ(scenario.bells(), 1);
  EXPECT_EQ(Row(22), kQuestionPrompt);

  Play(kTwoQuestions, "O");
  EXPECT_EQ(scenario.bells(), 0);
  EXPECT_EQ(Count(0, kUnanswered), 1);
  EXPECT_EQ(Entry(1).Outcome, kUnanswered);
  // An omitted question has the same outcome as an open one, kUnanswered. This flag is what tells
  // them apart.
  EXPECT_TRUE(lesson().state().AnswerSettled);
  // No verdict and no continue prompt: reading went on to the next pause.
  EXPECT_EQ(Row(1), "") << "the text after an omitted question starts on row 1, here a pause";
  EXPECT_EQ(Row(21), "");
  // Record 4 is the pause right after the answer record, so reading went straight on to it.
  EXPECT_EQ(lesson().state().RecordNo, 4);
}

TEST_F(QuestionsTest, AfterAnOmitTheNextTextIsOnRow1) {
  Play({":Q00", "QUESTION", ":RCA", "AFTER", ":ET"}, "O");
  EXPECT_EQ(Row(1), "AFTER");
}

TEST_F(QuestionsTest, BackOverAnAnsweredQuestionTakesItsCountBack) {
  // Answer the first question right, go on to the page after it, step back.
  Play(kTwoQuestions, "B <Space> <BSpace>");
  EXPECT_EQ(Count(0, kCorrect), 0);
  EXPECT_EQ(lesson().state().QuestionNo, 1) << "registered again on the way forward";
  EXPECT_EQ(Row(1), "FIRST QUESTION");
  EXPECT_EQ(Row(21), "                         YOUR PREVIOUS ANSWER WAS 'B'");
  EXPECT_EQ(Row(22), kQuestionPrompt);
  // A new answer replaces the previous-answer line and counts once.
  scenario.Run("B C B <Space> <BSpace> C");
  EXPECT_EQ(Row(21), "                           THE CORRECT ANSWER IS 'B'");
  EXPECT_EQ(Count(0, kCorrect), 0);
  EXPECT_EQ(Count(0, kIncorrect), 1);
}

TEST_F(QuestionsTest, BackAtAnOpenQuestionTakesBackOnlyTheQuestionsBeforeIt) {
  // The first question answered right; Back at the second, still open.
  Play({":Q00", "FIRST QUESTION", ":RCB", ":Q00", "SECOND QUESTION", ":RCD", ":ET"}, "B <Space> <BSpace>");
  EXPECT_EQ(Count(0, kCorrect), 0) << "the first question's count was taken back";
  EXPECT_EQ(Count(0, kUnanswered) + Count(0, kIncorrect), 0) << "nothing was taken for the open one";
  EXPECT_EQ(lesson().state().QuestionNo, 1) << "both were passed, and the first registered again";
  EXPECT_EQ(Row(1), "FIRST QUESTION");
  EXPECT_EQ(Row(21), "                         YOUR PREVIOUS ANSWER WAS 'B'");
}

TEST_F(QuestionsTest, BackAtAnOpenQuestionLeavesTheCountsOfQuestionsItDidNotSettle) {
  // The first omitted, the second answered, Back at the third's open prompt:
  // the walk passes the open third, which holds no count of its own to take.
  Play({":Q00", "FIRST", ":RCA", ":Q00", "SECOND", ":RCB", ":Q00", "THIRD", ":RCC", ":ET"}, "O B <Space> <BSpace>");
  EXPECT_EQ(Row(1), "SECOND");
  EXPECT_EQ(Count(0, kUnanswered), 1) << "the omitted first question stays unanswered";
  EXPECT_EQ(Count(0, kCorrect), 0) << "the second question's count was taken back";
}

TEST_F(QuestionsTest, BackOverAnOmittedQuestionShowsNoPreviousAnswer) {
  Play(kTwoQuestions, "O <BSpace>");
  // The omission had raised the unanswered count to 1, and the step back lowers it again. No
  // letter was given, so row 21 stays empty.
  EXPECT_EQ(Count(0, kUnanswered), 0);
  EXPECT_EQ(Row(1), "FIRST QUESTION");
  EXPECT_EQ(Row(21), "");
}

TEST_F(QuestionsTest, BackNeverTakesACountBelowZero) {
  // The second question has no answer record, so it was never counted when
  // the walk back passes it.
  Play({":Q00", "FIRST", ":RCB", ":Q00", "NO ANSWER RECORD", ":RA", "AFTER", ":ET"}, "B <Space> <BSpace>");
  for (int outcome : {kUnanswered, kCorrect, kIncorrect}) EXPECT_EQ(Count(0, outcome), 0) << outcome;
  EXPECT_EQ(lesson().state().QuestionNo, 1);
}

TEST_F(QuestionsTest, QDeclinedAtTheQuestionPromptAsksAgain) {
  // Q asks for confirmation and N declines, after which the same prompt is shown again with the
  // question still open.
  Play(kTwoQuestions, "Q N");
  EXPECT_EQ(Row(22), kQuestionPrompt);
  EXPECT_EQ(Entry(1).Outcome, kUnanswered);
  scenario.Run("B C Q N B");
  EXPECT_EQ(Entry(1).Outcome, kCorrect) << "the prompt still takes an answer";
}

TEST_F(QuestionsTest, QDeclinedAfterAVerdictKeepsTheVerdict) {
  Play(kTwoQuestions, "B Q N");
  EXPECT_EQ(Row(21), "                          CORRECT, THE ANSWER IS 'B'");
  EXPECT_EQ(Row(22), kContinuePrompt);
}

TEST_F(QuestionsTest, QDeclinedAtTheEndStillEndsOnTheSpaceBar) {
  Play({"LAST PAGE", ":ET"}, "Q N");
  EXPECT_EQ(Row(22), kContinuePrompt);
  // After the declined Q the end record's prompt is back, and the lesson must still know that it
  // has ended. Otherwise the space bar would read on past the last record and not lead to the
  // score.
  EXPECT_TRUE(lesson().state().LessonEnded) << "the end record was dispatched again";
  scenario.Run("B C Q N <Space>");
  EXPECT_EQ(Row(7), "                            NUMBER CORRECT    =  0") << "the lesson ended: the score follows";
}

TEST_F(QuestionsTest, BackAndRAtTheEndGoOnPlaying) {
  Play({"FIRST", ":RA", "LAST", ":ET"}, "<Space> <BSpace>");
  EXPECT_EQ(Row(1), "FIRST");
  // The step back from the last page has to reset the flag, or the next key on FIRST would end the
  // lesson.
  EXPECT_FALSE(lesson().state().LessonEnded);
  scenario.Run("B C <Space> R");
  EXPECT_EQ(Row(1), "FIRST");
  // Record 2 is the first pause, so R started again at record 1 and stopped at the first prompt.
  EXPECT_EQ(lesson().state().RecordNo, 2);
}

TEST_F(QuestionsTest, AnAnswerBeforeAnyQuestionIsRecordedInEntry0) {
  Play({"NO QUESTION RECORD", ":RCA", ":ET"}, "A");
  // With no question record read, the question number is still 0 and the section is 0, so the
  // answer goes into entry 0 and the counts of section 0.
  EXPECT_EQ(Entry(0).Outcome, kCorrect);
  EXPECT_EQ(Count(0, kCorrect), 1);
}

TEST_F(QuestionsTest, AnAnswerLetterThatNoKeyMatchesJudgesEveryAnswerWrong) {
  // The letter in the record is compared as it stands. Only capitals are accepted as answers, so b
  // can never be matched, and the verdict shows the letter just as it was written.
  Play({":Q00", "Q", ":RCb", ":ET"}, "B");
  EXPECT_EQ(Row(21), "                           THE CORRECT ANSWER IS 'b'");
  EXPECT_EQ(Entry(1).Outcome, kIncorrect);
}

TEST_F(QuestionsTest, SectionsAreCountedApart) {
  // The section number takes two columns and may be padded with a blank. The first space bar
  // leaves the verdict, the second leaves the pause, and E then answers the question in section
  // 15, the highest one allowed.
  Play({":Q 3", "Q", ":RCA", ":RA", ":Q15", "Q", ":RCA", ":ET"}, "A <Space> <Space> E");
  EXPECT_EQ(Count(3, kCorrect), 1);
  EXPECT_EQ(Count(15, kIncorrect), 1);
  EXPECT_EQ(Count(0, kCorrect) + Count(0, kIncorrect), 0);
}

TEST_F(QuestionsTest, LessonsBeyondTheTablesAreRejectedWithAClearReport) {
  struct Case {
    std::vector<std::string_view> records;
    std::string report;
  };
  std::vector<std::string_view> many;
  // Each question takes two records, so the 46th starts at record 45 * 2 + 1 = 91, the number in
  // the expected report. The keys answer each question and leave its verdict, so that the run gets
  // that far.
  for (int i = 0; i < 46; ++i) many.insert(many.end(), {":Q00", ":RCA"});
  many.push_back(":ET");
  std::string keys;
  for (int i = 0; i < 46; ++i) keys += "A <Space> ";
  for (const Case& c : {Case{{":Q16", ":RCA", ":ET"}, "BCC: record 1: question section 16 is outside 0 to 15"},
                        Case{{":Q-1", ":RCA", ":ET"}, "BCC: record 1: question section -1 is outside 0 to 15"},
                        Case{many, "BCC: record 91: more than 45 questions"}}) {
    Play(c.records, keys);
    EXPECT_EQ(scenario.end().exit_status, 1);
    // The whole report is compared, so the lesson name, the record number and the limit must all
    // be right.
    EXPECT_EQ(scenario.end().report, c.report);
    EXPECT_EQ(Row(1), " 0");
  }
}

}  // namespace
}  // namespace tessalum
