// Runs the whole program with the text front-end on standard input and output.
#pragma once

#include <filesystem>
#include <optional>

#include "common/progress/results_file.h"

namespace tessalum {

// Returns the exit status: 0 when the lines of keys ran out or the program
// returned to the operating system. The terminal is restored before any
// report is written on standard error. `progress` is the --progress file,
// if any.
int RunText(const std::optional<std::filesystem::path>& progress, const std::optional<ResultsRequest>& results);

}  // namespace tessalum
