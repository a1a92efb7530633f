// The window front-end is a shared module that `tessalum` opens only when a
// window is wanted, so that SDL and the libraries it brings are loaded on no
// other run. This is the whole boundary between the two: one C function,
// looked up by name, that runs the program in a window.
#pragma once

#include <cstddef>

extern "C" {

// Runs the whole program in a window, from the current directory, and returns
// its exit status once the window has closed. Returns kWindowNotOpened, before
// anything has been shown, when no window can be opened; `reason` then holds
// SDL's explanation, cut to fit and ended by a NUL. `progress` is the
// --progress file, or null. Throws nothing.
int TessalumRunWindow(char* reason, std::size_t reason_size, const char* progress);
}

namespace tessalum {

inline constexpr int kWindowNotOpened = -1;
inline constexpr const char* kWindowModuleEntry = "TessalumRunWindow";
inline constexpr const char* kWindowModuleFile = "tessalum-window.so";
using WindowModuleEntry = int (*)(char* reason, std::size_t reason_size, const char* progress);

}  // namespace tessalum
