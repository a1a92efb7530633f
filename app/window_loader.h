// Opening the window front-end's module (window/window_module.h) from where it
// lies relative to this program, only on a run that wants a window.
#pragma once

#include <optional>
#include <string>

namespace tessalum {

struct WindowAttempt {
  std::optional<int> status;  // the run's exit status; none when it could not run
  std::string reason;         // why not, as one clause: the module or SDL cannot load, or no window opens
};

// Loads the module and runs the program in a window.
WindowAttempt RunWindowModule();

// Whether the module and SDL can be loaded, without opening a window.
bool WindowModuleLoads();

}  // namespace tessalum
