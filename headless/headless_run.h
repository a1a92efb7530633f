// Runs the whole program headless and reports the way every caller of
// `tessalum --headless` relies on: the screen on standard output as 25 lines
// of 80 characters, then `bells: N` as the last line on standard error.
#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "common/progress/results_file.h"
#include "console/key.h"

namespace tessalum {

struct HeadlessOptions {
  std::vector<Key> keys;
  std::optional<std::filesystem::path> screenshot;  // a 640 by 200 PNG of the canvas
  std::optional<std::filesystem::path> progress;    // the --progress file
  std::optional<ResultsRequest> results;            // the --results file
};

// Returns the exit status: 0 when the keys ran out or the program returned to
// the operating system, 1 after a fatal fault.
int RunHeadless(HeadlessOptions options);

}  // namespace tessalum
