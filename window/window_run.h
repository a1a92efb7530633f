// Runs the whole program in a desktop window.
#pragma once

#include <optional>

namespace tessalum {

// Returns the exit status once the run has ended and the window is closed,
// or nothing, before anything has been shown, when no window can be opened.
std::optional<int> RunWindow();

}  // namespace tessalum
