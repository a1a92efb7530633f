// The continue and question prompts and the navigation keys typed at them.
#include "lesson/lesson_player.h"
#include "lesson/record.h"

namespace tessalum {

namespace {

const std::string kContinuePrompt = "PRESS SPACE BAR TO CONTINUE";
const std::string kCorrectAnswerWords = "THE CORRECT ANSWER";
const std::string kQuestionPrompt = "SELECT " + kCorrectAnswerWords;
const std::string kVerdictBlanks(39, ' ');
constexpr int kFeedbackRow = 21;
constexpr int kPromptRow = 22;

bool IsNavigationKey(const Key& key) {
  return key == CharacterKey('Q') || key == CharacterKey('R') || key == CharacterKey('M') || key == kBackKey;
}
bool IsAnswerLetter(const Key& key) { return key.IsCharacterIn('A', 'E'); }

}  // namespace

LessonPlayer::Step LessonPlayer::ContinuePrompt() {
  for (;;) {
    PrintOnRow(kPromptRow, kContinuePrompt);
    AwaitKey();
    const Key& key = console_.LastKey;
    if (key == kSpaceKey) return Step::kNextPage;
    const bool refused_back = key == kBackKey && ReviewState != 0;
    if (IsNavigationKey(key) && !refused_back) return Step::kNavigationKeys;
    console_.RingBell();
  }
}

LessonPlayer::Step LessonPlayer::QuestionPrompt() {
  AnswerSettled = 0;
  const QuestionEntry& entry = Entry(QuestionNo);
  if (entry.Outcome > kUnanswered) {
    PrintOnRow(kFeedbackRow, "YOUR PREVIOUS ANSWER WAS '" + std::string(1, static_cast<char>(entry.AnswerCode)) + "'");
  }
  const bool exercise_mode = DetailChoice != "B";
  for (;;) {
    CorrectAnswer = FieldText(LessonRecord, field::kAnswerLetter);
    PrintOnRow(kPromptRow, kQuestionPrompt);
    AwaitKey();
    if (LessonEnded == 1) return Step::kReturn;
    const Key& key = console_.LastKey;
    if (exercise_mode && key == kBackKey && ReviewState == 1) {
      console_.RingBell();
      continue;
    }
    if (exercise_mode && key == CharacterKey('O')) return Omit();
    if (IsAnswerLetter(key)) return Answer();
    if (IsNavigationKey(key)) return Step::kNavigationKeys;
    console_.RingBell();
  }
}

LessonPlayer::Step LessonPlayer::Omit() {
  AnswerSettled = 1;
  if (ReviewState == 1) ReviewState = 2;
  if (ReviewState == 0) console_.ShowStatusLines();
  console_.ClearLessonArea();
  ++Section(SectionNo).UnansweredCount();
  Entry(QuestionNo).Outcome = kUnanswered;
  return Step::kReadNext;
}

LessonPlayer::Step LessonPlayer::Answer() {
  if (ReviewState == 1) ReviewState = 2;
  AnswerSettled = 1;
  if (ReviewState == 0) console_.ShowStatusLines();
  QuestionEntry& entry = Entry(QuestionNo);
  entry.AnswerCode = console_.LastKey.Code();
  SectionScore& score = Section(SectionNo);
  std::string verdict;
  if (std::string(1, static_cast<char>(entry.AnswerCode)) == CorrectAnswer) {
    entry.Outcome = kCorrect;
    ++score.CorrectCount();
    verdict = "CORRECT, THE ANSWER IS '" + CorrectAnswer + "'";
  } else {
    entry.Outcome = kIncorrect;
    ++score.IncorrectCount();
    verdict = kCorrectAnswerWords + " IS '" + CorrectAnswer + "'";
  }
  PrintOnRow(kFeedbackRow, kVerdictBlanks);
  PrintOnRow(kFeedbackRow, verdict);
  return Step::kContinuePrompt;
}

LessonPlayer::Step LessonPlayer::NavigationKeys() {
  console_.ShowStatusLines();
  LessonEnded = 0;
  const Key& key = console_.LastKey;
  if (key == CharacterKey('Q')) {
    confirm_quit_();
    file_.Forget();
    return AnswerSettled == 1 ? Step::kContinuePrompt : Step::kDispatch;
  }
  if (key == kBackKey) return Step::kStepBack;
  if (key == CharacterKey('R')) return Step::kRestart;
  return Step::kNextPage;
}

}  // namespace tessalum
