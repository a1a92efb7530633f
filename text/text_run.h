// Runs the whole program with the text front-end on standard input and output.
#pragma once

namespace tessalum {

// Returns the exit status: 0 when the lines of keys ran out or the program
// returned to the operating system. The terminal is restored before any
// report is written on standard error.
int RunText();

}  // namespace tessalum
