// The platform of a lesson played for its author: at every prompt it saves a
// picture of the screen, and it answers the prompt as a student who gets
// everything right: the space bar to go on, the correct letter at a question.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "console/platform.h"
#include "lesson/lesson_state.h"

namespace tessalum::authoring {

// The pictures are named page-001.png, page-002.png and so on.
inline constexpr std::string_view kPicturePrefix = "page-";
inline constexpr std::string_view kPictureSuffix = ".png";

// One prompt of the lesson, as shown.
struct PageShot {
  std::string file_name;  // the picture, in the output folder
  int record_no = 0;      // the record at whose prompt it was taken
  std::string prompt;     // which prompt it was
};

class PagePlatform final : public Platform {
 public:
  // After `max_prompts` prompts the run is ended.
  PagePlatform(std::filesystem::path folder, int max_prompts)
      : folder_(std::move(folder)), max_prompts_(static_cast<std::size_t>(max_prompts)) {}

  // The player whose prompts are answered; set before it plays.
  void Watch(const LessonState& player) { player_ = &player; }

  // Saves the picture of a prompt; ends the run if it cannot, keeping why.
  void Present(const Screen& screen) override;
  Key WaitForKey() override;
  void SoundBell() override {}
  bool GetCapsLock() override { return true; }
  void SetCapsLock() override {}
  void EndIfInterrupted() override {}
  // Lessons played here never quit, so the display is never lent.
  void ReleaseDisplay() override {}
  void RestoreDisplay() override {}

  const std::vector<PageShot>& shots() const { return shots_; }
  // Why a picture could not be written; empty while all were.
  const std::string& write_error() const { return write_error_; }

 private:
  bool AtQuestion() const { return player_->waiting_at == Prompt::kQuestion; }

  std::filesystem::path folder_;
  std::size_t max_prompts_;
  const LessonState* player_ = nullptr;
  std::vector<PageShot> shots_;
  std::string write_error_;
};

}  // namespace tessalum::authoring
