// Runs the whole program on the terminal of standard input and output.
#pragma once

#include <filesystem>
#include <optional>

#include "common/modules/pixel_choice.h"
#include "common/progress/results_file.h"

namespace tessalum {

// Returns the exit status; the terminal is restored before any report is
// written on standard error. `pixels` says whether figures may be drawn as
// the canvas's own pixels; `progress` is the --progress file, if any,
// and `results` the --results file.
int RunTerminal(PixelChoice pixels, const std::optional<std::filesystem::path>& progress,
                const std::optional<ResultsRequest>& results);

}  // namespace tessalum
