// The results of an attempt, its answers judged and scores shown, passed on
// to the keeper of the student's progress as they happen, not again while
// the attempt replays the keys that led to them; and to the record of the
// results, if any, replayed or not: it keeps a whole play of the exercise
// lesson, part of which may have been played in an earlier run.
#pragma once

#include "lesson/lesson_events.h"
#include "shell/attempt.h"
#include "shell/progress_keeper.h"

namespace tessalum {

class ResultRelay final : public LessonEvents {
 public:
  // Either of `keeper` and `results` may be null: then it hears nothing.
  ResultRelay(const Attempt& attempt, ProgressKeeper* keeper, LessonEvents* results)
      : attempt_(attempt), keeper_(keeper), results_(results) {}

  void AnswerJudged(const JudgedAnswer& answer) override {
    if (results_ != nullptr) results_->AnswerJudged(answer);
    if (keeper_ != nullptr && !attempt_.Replaying()) keeper_->AnswerJudged(answer);
  }
  void ScoreShown(const ShownScore& score) override {
    if (results_ != nullptr) results_->ScoreShown(score);
    if (keeper_ != nullptr && !attempt_.Replaying()) keeper_->ScoreShown(score);
  }

 private:
  const Attempt& attempt_;
  ProgressKeeper* keeper_;
  LessonEvents* results_;
};

}  // namespace tessalum
