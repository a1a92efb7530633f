// The terminal front-end is a shared module that `tessalum` opens only when it
// plays in a terminal, so that the terminal library and the image libraries
// it brings are loaded on no other run. This is the whole boundary between
// the two: one C function, looked up by name, that runs the program there.
#pragma once

extern "C" {

// Runs the whole program on the terminal of standard input and output and
// returns its exit status. `pixels` is a tessalum::PixelChoice, as its
// number; `progress` is the --progress file, or null. Throws nothing.
int TessalumRunTerminal(int pixels, const char* progress);
}

namespace tessalum {

inline constexpr const char* kTerminalModuleEntry = "TessalumRunTerminal";
inline constexpr const char* kTerminalModuleFile = "tessalum-terminal.so";
using TerminalModuleEntry = int (*)(int pixels, const char* progress);

}  // namespace tessalum
