// The file of `tessalum --progress=FILE`: the student's progress between
// runs of any native front-end, read at start if it is there and written
// whole at every key wait that changed it, once the student has typed a key.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "shell/progress_keeper.h"

namespace tessalum {

// When the one line that says why the saved place was dropped is written
// on standard error.
enum class DroppedNotice {
  kAtOnce,               // standard error is beside the screen (headless, text)
  kWhenDisplayReleased,  // the front-end covers the terminal while it plays
};

class ProgressFile final : public ProgressKeeper {
 public:
  ProgressFile(std::filesystem::path path, DroppedNotice notice) : path_(std::move(path)), notice_time_(notice) {}

  std::optional<std::string> SavedProgress() override;
  // Throws RunEnd, status 1, when the file cannot be written: playing on
  // would lose what the student does from here.
  void Keep(const std::string& progress) override;
  void Dropped(const std::string& reason) override;
  void DisplayReleased() override;

 private:
  void WriteNotice();

  std::filesystem::path path_;
  DroppedNotice notice_time_;
  std::string notice_;  // not written yet
};

// The --progress file that a module's entry was given (null for none).
std::optional<std::filesystem::path> ProgressFileNamed(const char* path);

// The keeper of a run: `file`'s, or none without --progress.
std::optional<ProgressFile> KeeperFor(const std::optional<std::filesystem::path>& path, DroppedNotice notice);

// Checks FILE before a front-end starts, in the folder the run plays in.
// Empty when the run may go on: FILE is not there yet, or it is a progress
// file (made on these lesson files or on others; the keeper says which once
// the run starts). Otherwise why FILE must be left as it is: it is not a
// progress file, or it cannot be read.
std::string CheckProgressFile(const std::filesystem::path& path);

}  // namespace tessalum
