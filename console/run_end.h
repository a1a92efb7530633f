// The one way a run of the program ends: thrown where the run must stop (the
// student leaves for the operating system, a fatal fault, the input has ended)
// and caught only by the program's run loop, so that every front-end restores
// itself and reports on the same path.
#pragma once

#include <string>

namespace tessalum {

struct RunEnd {
  int exit_status = 0;
  std::string report;  // one line for standard error; empty when nothing went wrong
};

inline constexpr int kExitFatal = 1;

}  // namespace tessalum
