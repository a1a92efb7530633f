// Runs the whole program on the terminal of standard input and output.
#pragma once

#include "terminal/pixel_choice.h"

namespace tessalum {

// Returns the exit status; the terminal is restored before any report is
// written on standard error. `pixels` says whether figures may be drawn as
// the canvas's own pixels.
int RunTerminal(PixelChoice pixels);

}  // namespace tessalum
