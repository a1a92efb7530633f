// The page's side of a student's progress and results: the page keeps the
// progress (in the school's learning management system, or the browser's
// local storage) and reports the results (site/lms.js). This is the whole
// channel between the two, one call of the page's `page` object each:
//
//   savedProgress()        the progress text to resume from, or null
//   keepProgress(text)     keep this progress text in place of the last
//   progressDropped(why)   the saved progress did not fit the lesson files
//   answerJudged(lesson, question, given, correct, right)
//                          a question of the scored lesson was answered
//   scoreShown(correct, incorrect, unanswered)
//                          the scored lesson's summary is on the screen
//   attemptEnded()         the student quit with Q and Y
//
// None is called for what a resumed run replays.
#pragma once

#include "shell/progress_keeper.h"

namespace tessalum {

class PageProgress final : public ProgressKeeper {
 public:
  std::optional<std::string> SavedProgress() override;
  void Keep(const std::string& progress) override;
  void Dropped(const std::string& reason) override;
  void AnswerJudged(const JudgedAnswer& answer) override;
  void ScoreShown(const ShownScore& score) override;
  void AttemptEnded() override;
};

}  // namespace tessalum
