// The file of `tessalum --progress=FILE`: the student's progress between
// runs of any native front-end, read at start if it is there and written
// whole at every key wait that changed it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "shell/progress_keeper.h"

namespace tessalum {

class ProgressFile final : public ProgressKeeper {
 public:
  explicit ProgressFile(std::filesystem::path path) : path_(std::move(path)) {}

  std::optional<std::string> SavedProgress() override;
  // Throws RunEnd, status 1, when the file cannot be written: playing on
  // would lose what the student does from here.
  void Keep(const std::string& progress) override;
  // The program's start (CheckProgressFile) has said so already, before the
  // front-end took the screen.
  void Dropped(const std::string&) override {}

 private:
  std::filesystem::path path_;
};

// The --progress file that a module's entry was given (null for none).
std::optional<std::filesystem::path> ProgressFileNamed(const char* path);

// The keeper of a run: `file`'s, or none without --progress.
std::optional<ProgressFile> KeeperFor(const std::optional<std::filesystem::path>& path);

// Checks FILE before a front-end starts, in the folder the run plays in.
// Empty when the run may go on: FILE is not there yet, or it is a progress
// file (if it was made on other lesson files, `notice` says so in one line
// and the run starts at the main menu). Otherwise why FILE must be left as
// it is: it is not a progress file, or cannot be read.
std::string CheckProgressFile(const std::filesystem::path& path, std::string& notice);

}  // namespace tessalum
