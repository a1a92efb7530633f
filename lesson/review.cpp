// After the exercise lesson: the review of unanswered questions and the score.
#include "lesson/lesson_player.h"
#include "lesson/record.h"

namespace tessalum {

namespace {

const std::string kReviewOffer = "PRESS 'U' TO REVIEW UNANSWERED QUESTIONS";
const std::string kReviewDecline = "OR PRESS SPACE BAR TO CONTINUE";

}  // namespace

bool LessonPlayer::ReviewHasUnanswered() {
  for (int q = 1; q <= state_.QuestionNo; ++q) {
    if (Entry(q).Outcome == kUnanswered) return true;
  }
  return false;
}

ReviewOutcome LessonPlayer::ReviewUnanswered() {
  try {
    console_.ClearLessonArea();
    if (!ReviewHasUnanswered()) return ReviewOutcome::kDone;
    Screen& screen = console_.screen();
    screen.ClearScreen();
    screen.SetCursor(10, EvenMarginsColumn(kReviewOffer));
    screen.PutLine(kReviewOffer);
    screen.SetCursor(11, CentredColumn(kReviewDecline));
    screen.PutLine(kReviewDecline);
    const Key key =
        AwaitKey(Prompt::kNone, [](const Key& typed) { return typed == CharacterKey('U') || typed == kSpaceKey; });
    if (key == CharacterKey('U')) {
      // The loop overwrites QuestionNo, on which the prompts' lookups depend, so the number of
      // questions is kept apart as the loop's limit.
      const int questions = state_.QuestionNo;
      state_.ReviewState = ReviewStage::kQuestionOpen;
      // The lesson just played to its end may have left this flag set, and the loop below stops on
      // it.
      state_.LessonEnded = false;
      console_.ShowStatusLines();
      for (int q = 1; q <= questions && !state_.LessonEnded; ++q) {
        state_.QuestionNo = q;
        if (Entry(q).Outcome != kUnanswered) continue;
        if (ReviewQuestion(q) == ReadOnEnd::kRestarted) return ReviewOutcome::kRestartAsked;
        // Omit or Answer may have moved the stage to settled; the next question has to start as
        // open.
        state_.ReviewState = ReviewStage::kQuestionOpen;
      }
    }
    console_.ClearLessonArea();
    state_.ReviewState = ReviewStage::kNotReviewing;
    return ReviewOutcome::kDone;
  } catch (RunEnd& end) {
    AddLessonContext(end);
    throw;
  }
}

LessonPlayer::ReadOnEnd LessonPlayer::ReviewQuestion(int question_no) {
  // The section comes from the question's own record, so that record is read again before any
  // count changes.
  state_.RecordNo = Entry(question_no).QuestionRecordNo;
  ReadRecord();
  state_.SectionNo = SectionOf(state_.LessonRecord);
  // The question is counted anew from here. With 3 unanswered this leaves 2: a letter keeps it at
  // 2 and raises another counter, while omitting the question or leaving it unsettled brings back
  // 3.
  TakeOneOff(Section(state_.SectionNo).UnansweredCount());
  console_.ClearLessonArea();
  // The question counts as unanswered again unless the student settles it
  // now: leaving the review at its prompt must not lose it from the score.
  state_.AnswerSettled = false;
  const ReadOnEnd end = ReadOn();
  // After a restart nothing is put back, since PlayWithReview then plays the whole lesson again.
  if (!state_.AnswerSettled && end != ReadOnEnd::kRestarted) ++Section(state_.SectionNo).UnansweredCount();
  return end;
}

void LessonPlayer::ScoreSummary() {
  // Takes section 0 alone; counts kept under sections 1 to 15 do not enter the summary.
  SectionScore& score = state_.ScoreTable[0];
  // The labels differ in spacing; each count follows one blank.
  auto line = [](const std::string& label, int count) { return label + " " + std::to_string(count); };
  PrintOnRow(7, line("NUMBER CORRECT    = ", score.CorrectCount()));
  PrintOnRow(9, line("NUMBER INCORRECT  =", score.IncorrectCount()));
  PrintOnRow(11, line("NUMBER UNANSWERED = ", score.UnansweredCount()));
  if (scored_) events_->ScoreShown({score.CorrectCount(), score.IncorrectCount(), score.UnansweredCount()});
  console_.WaitSpace();
}

}  // namespace tessalum
