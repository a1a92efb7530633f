// Whether a terminal can be drawn on at all: the grid needs a terminal whose
// description says how to put the cursor anywhere (`dumb` cannot).
#pragma once

namespace tessalum {

// True when TERM names a known terminal that can move its cursor; the
// description is read for the terminal on `out_fd` and let go again.
bool CanMoveTheCursor(int out_fd);

}  // namespace tessalum
