// Opening the front-ends that are shared modules (front_end_module.h) from
// where they lie relative to this program, only on a run that plays there: a
// headless or text run loads neither SDL nor the terminal's libraries.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "common/modules/front_end_module.h"
#include "common/modules/pixel_choice.h"
#include "common/progress/results_file.h"

namespace tessalum {

struct FrontEndAttempt {
  std::optional<int> status;  // the run's exit status; none when it could not run
  std::string reason;         // why not, as one clause: the module cannot load, or no window opens
};

// Loads the window module and runs the program in a window; `progress` is
// the --progress file, if any, and `results` the --results file.
FrontEndAttempt RunWindowModule(const std::optional<std::filesystem::path>& progress,
                                const std::optional<ResultsRequest>& results);
// Loads the terminal module and runs the program in this terminal.
FrontEndAttempt RunTerminalModule(PixelChoice pixels, const std::optional<std::filesystem::path>& progress,
                                  const std::optional<ResultsRequest>& results);

// The FrontEndModule of the module at `module`, loaded with what it links, or
// null with `reason` set (one clause naming the front-end) when it cannot be
// loaded, has no entry, or was built for another version of the boundary.
const FrontEndModule* LoadFrontEndModule(const std::filesystem::path& module, const std::string& front_end,
                                         std::string& reason);

// Whether each module, and what it links, can be loaded.
bool WindowModuleLoads();
bool TerminalModuleLoads();

}  // namespace tessalum
