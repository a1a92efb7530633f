// Runs the whole program on the terminal of standard input and output.
#pragma once

namespace tessalum {

// Returns the exit status; the terminal is restored before any report is
// written on standard error.
int RunTerminal();

}  // namespace tessalum
