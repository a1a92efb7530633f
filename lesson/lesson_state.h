// What the lesson player keeps while a lesson plays: the record buffer, the
// end-of-lesson flag and the question bookkeeping, under the names by which
// the whole program knows them. The player alone changes it; tools and tests
// read it.
#pragma once

#include <string>

#include "lesson/lesson_kinds.h"
#include "lesson/question_book.h"

namespace tessalum {

// Where a review of unanswered questions stands.
enum class ReviewStage {
  kNotReviewing,
  kQuestionOpen,     // reviewing, and the question shown is not yet settled
  kQuestionSettled,  // reviewing, and the question shown has been answered or omitted
};

// The prompt at which the player waits for a key.
enum class Prompt { kNone, kContinue, kQuestion };

struct LessonState {
  std::string LessonFileName;  // two or three letters
  std::string LessonRecord;
  int RecordNo = 0;
  std::string CommandTag;
  bool LessonEnded = false;

  int QuestionNo = 0;
  int SectionNo = 0;
  QuestionTableType QuestionTable{};
  ScoreTableType ScoreTable{};
  bool AnswerSettled = false;
  ReviewStage ReviewState = ReviewStage::kNotReviewing;
  std::string CorrectAnswer;  // column 4 of the answer record at the question prompt
  AlgebraLesson DetailChoice = AlgebraLesson::kNone;

  Prompt WaitingAt = Prompt::kNone;  // the prompt a key is being waited for at, if any
};

}  // namespace tessalum
