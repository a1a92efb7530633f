// The page's side of a student's progress and results: the page keeps the
// progress (in the school's learning management system, or the browser's
// local storage) and reports the results, through the calls of
// page_calls.h. None is called for what a resumed run replays.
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
