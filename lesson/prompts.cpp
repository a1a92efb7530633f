// The continue and question prompts and the navigation keys typed at them.
#include "lesson/lesson_player.h"
#include "lesson/record.h"

namespace tessalum {

namespace {

const std::string kCorrectAnswerWords = "THE CORRECT ANSWER";
const std::string kQuestionPrompt = "SELECT " + kCorrectAnswerWords;
// Wipes the feedback row before a verdict, which can be shorter than what stood there: "YOUR
// PREVIOUS ANSWER WAS 'A'" has 28 characters, "CORRECT, THE ANSWER IS 'A'" only 26.
const std::string kVerdictBlanks(39, ' ');

bool IsNavigationKey(const Key& key) {
  return key == CharacterKey('Q') || key == CharacterKey('R') || key == CharacterKey('M') || key == kBackKey;
}
bool IsAnswerLetter(const Key& key) { return key.IsCharacterIn(kFirstAnswerLetter, kLastAnswerLetter); }

}  // namespace

LessonPlayer::Step LessonPlayer::ContinuePrompt() {
  PrintOnRow(kPromptRow, kContinuePrompt);
  const bool back_refused = state_.ReviewState != ReviewStage::kNotReviewing;
  const Key key = AwaitKey(Prompt::kContinue, [&](const Key& typed) {
    if (typed == kBackKey && back_refused) return false;
    return typed == kSpaceKey || IsNavigationKey(typed);
  });
  if (key == kSpaceKey) return Step::kNextPage;
  return NavigationKeys(key);
}

// Clears AnswerSettled first, because ReviewQuestion and the quit key read it afterwards to learn
// whether the question was settled at this prompt, by Omit or by Answer.
LessonPlayer::Step LessonPlayer::QuestionPrompt() {
  state_.AnswerSettled = false;
  const QuestionEntry& entry = Entry(state_.QuestionNo);
  // An omitted question shows no earlier letter, though AnswerCode may still hold one, since Omit
  // resets the outcome alone.
  if (entry.Outcome > kUnanswered) {
    PrintOnRow(kFeedbackRow, "YOUR PREVIOUS ANSWER WAS '" + std::string(1, static_cast<char>(entry.AnswerCode)) + "'");
  }
  const bool omitting_allowed = OmittingAllowed(state_.DetailChoice);
  const bool back_refused = omitting_allowed && state_.ReviewState == ReviewStage::kQuestionOpen;
  // Copied out of the record for the verdict. A record shorter than 4 columns gives an empty text,
  // which equals no letter, so an answer to it counts as incorrect.
  state_.CorrectAnswer = FieldText(state_.LessonRecord, field::kAnswerLetter);
  PrintOnRow(kPromptRow, kQuestionPrompt);
  const Key key = AwaitKey(Prompt::kQuestion, [&](const Key& typed) {
    // A lesson that has ended meanwhile takes any key, without looking at it.
    if (state_.LessonEnded) return true;
    if (typed == kBackKey && back_refused) return false;
    return (omitting_allowed && typed == CharacterKey('O')) || IsAnswerLetter(typed) || IsNavigationKey(typed);
  });
  if (state_.LessonEnded) return Step::kReturn;
  if (key == CharacterKey('O')) return Omit();
  if (IsAnswerLetter(key)) return Answer(key);
  return NavigationKeys(key);
}

// In a review, ReviewQuestion has already taken this question off the unanswered count, so adding
// one restores it: 3 becomes 2, then 3 again. AnswerSettled keeps ReviewQuestion from adding it a
// second time.
LessonPlayer::Step LessonPlayer::Omit() {
  state_.AnswerSettled = true;
  if (state_.ReviewState == ReviewStage::kQuestionOpen) state_.ReviewState = ReviewStage::kQuestionSettled;
  if (state_.ReviewState == ReviewStage::kNotReviewing) console_.ShowStatusLines();
  console_.ClearLessonArea();
  ++Section(state_.SectionNo).UnansweredCount();
  Entry(state_.QuestionNo).Outcome = kUnanswered;
  return Step::kReadNext;
}

LessonPlayer::Step LessonPlayer::Answer(const Key& key) {
  if (state_.ReviewState == ReviewStage::kQuestionOpen) state_.ReviewState = ReviewStage::kQuestionSettled;
  state_.AnswerSettled = true;
  if (state_.ReviewState == ReviewStage::kNotReviewing) console_.ShowStatusLines();
  QuestionEntry& entry = Entry(state_.QuestionNo);
  entry.AnswerCode = key.Code();
  SectionScore& score = Section(state_.SectionNo);
  std::string verdict;
  if (std::string(1, static_cast<char>(entry.AnswerCode)) == state_.CorrectAnswer) {
    entry.Outcome = kCorrect;
    ++score.CorrectCount();
    verdict = "CORRECT, THE ANSWER IS '" + state_.CorrectAnswer + "'";
  } else {
    entry.Outcome = kIncorrect;
    ++score.IncorrectCount();
    verdict = kCorrectAnswerWords + " IS '" + state_.CorrectAnswer + "'";
  }
  PrintOnRow(kFeedbackRow, kVerdictBlanks);
  PrintOnRow(kFeedbackRow, verdict);
  if (scored_) {
    // An empty text has no first letter to report, so a blank goes in its place.
    const char correct = state_.CorrectAnswer.empty() ? ' ' : state_.CorrectAnswer[0];
    events_->AnswerJudged(
        {state_.LessonFileName, state_.QuestionNo, static_cast<char>(key.Code()), correct, entry.Outcome == kCorrect});
  }
  return Step::kContinuePrompt;
}

LessonPlayer::Step LessonPlayer::NavigationKeys(const Key& key) {
  console_.ShowStatusLines();
  state_.LessonEnded = false;
  if (key == CharacterKey('Q')) {
    // No record is read before the next prompt's key wait, which forgets
    // what was read of the file.
    confirm_quit_();
    // Once the question is settled, the continue prompt follows instead of the question, so a quit
    // answered with N does not open the way to a second answer being counted.
    return state_.AnswerSettled ? Step::kContinuePrompt : Step::kDispatch;
  }
  if (key == kBackKey) return Step::kStepBack;
  if (key == CharacterKey('R')) return Step::kRestart;
  // Only M is left here, as both prompts pass on nothing but the four navigation keys.
  return Step::kLeaveLesson;
}

}  // namespace tessalum
