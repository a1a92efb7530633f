// The one way a run of the program ends: thrown where the run must stop (the
// student leaves for the operating system, a fatal fault, the input has ended)
// and caught only by the program's run loop, so that every front-end restores
// itself and reports on the same path.
#pragma once

#include <string>

namespace tessalum {

// Where a run's end came from. Only a fault in what a lesson holds (a command
// the player does not know, a position outside the screen) is reported with
// the lesson record that caused it; a front-end that cannot draw is not.
enum class RunEndSource { kElsewhere, kLessonContent };

struct RunEnd {
  int exit_status = 0;
  std::string report;  // one line for standard error; empty when nothing went wrong
  RunEndSource source = RunEndSource::kElsewhere;
};

inline constexpr int kExitFatal = 1;

// A run ended by a signal reports nothing and ends with the status a shell
// gives a program that the signal killed: 128 plus its number.
inline RunEnd EndedBySignal(int signal_number) { return RunEnd{128 + signal_number, ""}; }

}  // namespace tessalum
