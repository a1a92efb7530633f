// Opening the front-ends that are shared modules (window/window_module.h,
// terminal/terminal_module.h) from where they lie relative to this program,
// only on a run that plays there: a headless or text run loads neither SDL
// nor the terminal's libraries.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "terminal/pixel_choice.h"

namespace tessalum {

struct FrontEndAttempt {
  std::optional<int> status;  // the run's exit status; none when it could not run
  std::string reason;         // why not, as one clause: the module cannot load, or no window opens
};

// Loads the window module and runs the program in a window; `progress` is
// the --progress file, if any.
FrontEndAttempt RunWindowModule(const std::optional<std::filesystem::path>& progress);
// Loads the terminal module and runs the program in this terminal.
FrontEndAttempt RunTerminalModule(PixelChoice pixels, const std::optional<std::filesystem::path>& progress);

// Whether each module, and what it links, can be loaded.
bool WindowModuleLoads();
bool TerminalModuleLoads();

}  // namespace tessalum
