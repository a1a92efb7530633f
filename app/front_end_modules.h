// Opening the front-ends that are shared modules (window/window_module.h,
// terminal/terminal_module.h) from where they lie relative to this program,
// only on a run that plays there: a headless or text run loads neither SDL
// nor the terminal's libraries.
#pragma once

#include <optional>
#include <string>

#include "terminal/pixel_choice.h"

namespace tessalum {

struct FrontEndAttempt {
  std::optional<int> status;  // the run's exit status; none when it could not run
  std::string reason;         // why not, as one clause: the module cannot load, or no window opens
};

// Loads the window module and runs the program in a window.
FrontEndAttempt RunWindowModule();
// Loads the terminal module and runs the program in this terminal.
FrontEndAttempt RunTerminalModule(PixelChoice pixels);

// Whether each module, and what it links, can be loaded.
bool WindowModuleLoads();
bool TerminalModuleLoads();

}  // namespace tessalum
