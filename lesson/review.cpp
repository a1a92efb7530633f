// After the exercise lesson: the review of unanswered questions and the score.
#include <algorithm>

#include "lesson/lesson_player.h"
#include "lesson/record.h"

namespace tessalum {

namespace {

const std::string kReviewOffer = "PRESS 'U' TO REVIEW UNANSWERED QUESTIONS";
const std::string kReviewDecline = "OR PRESS SPACE BAR TO CONTINUE";

}  // namespace

bool LessonPlayer::ReviewHasUnanswered() {
  for (int q = 1; q <= QuestionNo; ++q) {
    if (Entry(q).Outcome == kUnanswered) return true;
  }
  return false;
}

void LessonPlayer::ReviewUnanswered() {
  try {
    console_.ClearLessonArea();
    if (!ReviewHasUnanswered()) return;
    Screen& screen = console_.screen();
    screen.ClearScreen();
    screen.SetCursor(10, 21);
    screen.PutLine(kReviewOffer);
    screen.SetCursor(11, 25);
    screen.PutLine(kReviewDecline);
    AwaitKey();
    while (console_.LastKey != CharacterKey('U') && console_.LastKey != kSpaceKey) {
      console_.RingBell();
      AwaitKey();
    }
    if (console_.LastKey == CharacterKey('U')) {
      const int questions = QuestionNo;
      ReviewState = 1;
      LessonEnded = 0;
      console_.ShowStatusLines();
      for (int q = 1; q <= questions && LessonEnded == 0; ++q) {
        QuestionNo = q;
        if (Entry(q).Outcome != kUnanswered) continue;
        ReviewQuestion(q);
        if (console_.LastKey == CharacterKey('R')) return;
        ReviewState = 1;
      }
    }
    console_.ClearLessonArea();
    ReviewState = 0;
  } catch (RunEnd& end) {
    AddLessonContext(end);
    throw;
  }
}

void LessonPlayer::ReviewQuestion(int question_no) {
  RecordNo = Entry(question_no).QuestionRecordNo;
  ReadRecord();
  SectionNo = SectionOf(LessonRecord);
  std::int16_t& unanswered = Section(SectionNo).UnansweredCount();
  unanswered = std::max<std::int16_t>(0, static_cast<std::int16_t>(unanswered - 1));
  console_.ClearLessonArea();
  // The question counts as unanswered again unless the student settles it
  // now: leaving the review at its prompt must not lose it from the score.
  AnswerSettled = 0;
  ReadOn();
  if (AnswerSettled == 0 && console_.LastKey != CharacterKey('R')) ++Section(SectionNo).UnansweredCount();
}

void LessonPlayer::ScoreSummary() {
  SectionScore& score = ScoreTable[0];
  // The labels differ in spacing; each count follows one blank.
  auto line = [](const std::string& label, int count) { return label + " " + std::to_string(count); };
  PrintOnRow(7, line("NUMBER CORRECT    = ", score.CorrectCount()));
  PrintOnRow(9, line("NUMBER INCORRECT  =", score.IncorrectCount()));
  PrintOnRow(11, line("NUMBER UNANSWERED = ", score.UnansweredCount()));
  console_.WaitSpace();
}

}  // namespace tessalum
