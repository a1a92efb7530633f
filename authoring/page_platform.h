// The platform of a lesson played for its author: at every prompt it keeps
// the screen, and it answers the prompt as a student who gets everything
// right (the space bar to go on, the correct letter at a question), or with
// the next of the keys it was given.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "authoring/unattended_platform.h"
#include "console/screen.h"
#include "lesson/lesson_state.h"

namespace tessalum::authoring {

// One prompt of the lesson, as shown.
struct PageShot {
  Screen screen;
  int record_no = 0;      // the record at whose prompt it was taken
  std::string prompt;     // which prompt it was
  std::string key_after;  // the key typed at it, when the keys are given
};

class PagePlatform final : public UnattendedPlatform {
 public:
  // After `max_prompts` prompts the run is ended. With `keys` each prompt
  // takes the next of them, and the run ends when they run out.
  PagePlatform(int max_prompts, std::optional<std::vector<Key>> keys)
      : max_prompts_(static_cast<std::size_t>(max_prompts)), keys_(std::move(keys)) {}

  // The player whose prompts are answered; set before it plays.
  void Watch(const LessonState& player) { player_ = &player; }

  // Keeps the screen of a prompt.
  void Present(const Screen& screen) override;
  Key WaitForKey() override;

  std::vector<PageShot>& shots() { return shots_; }
  // True once the keys given have all been typed.
  bool keys_ran_out() const { return keys_ && next_key_ == keys_->size(); }

 private:
  bool AtQuestion() const { return player_->WaitingAt == Prompt::kQuestion; }

  std::size_t max_prompts_;
  std::optional<std::vector<Key>> keys_;
  std::size_t next_key_ = 0;
  const LessonState* player_ = nullptr;
  std::vector<PageShot> shots_;
};

}  // namespace tessalum::authoring
