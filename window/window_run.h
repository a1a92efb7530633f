// Runs the whole program in a desktop window.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "common/progress/results_file.h"

namespace tessalum {

struct WindowRun {
  std::optional<int> status;  // the exit status; none when no window could be opened
  std::string reason;         // why not, in SDL's words
};

// Returns once the run has ended and the window is closed, or, before
// anything has been shown, when no window can be opened. `progress` is the
// --progress file, if any, and `results` the --results file.
WindowRun RunWindow(const std::optional<std::filesystem::path>& progress, const std::optional<ResultsRequest>& results);

}  // namespace tessalum
