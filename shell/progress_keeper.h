// Where a front-end keeps the student's progress between runs (a file given
// with --progress, a learning management system, the browser's storage) and
// hears of the results worth reporting. The program calls it; it never calls
// the program.
#pragma once

#include <optional>
#include <string>

#include "lesson/lesson_events.h"

namespace tessalum {

class ProgressKeeper : public LessonEvents {
 public:
  // The progress text kept by an earlier run, or nothing. Read once, at start.
  virtual std::optional<std::string> SavedProgress() = 0;
  // Keeps `progress` (shell/progress.h) in place of what was kept before,
  // whole: called at a key wait whenever it has changed. May throw RunEnd
  // when it cannot be kept.
  virtual void Keep(const std::string& progress) = 0;
  // The saved progress was not taken up, for `reason` (one sentence): the run
  // starts at the main menu.
  virtual void Dropped(const std::string& reason) = 0;
  // The student quit with Q and Y: the attempt is over. The next start is at
  // the main menu.
  virtual void AttemptEnded() {}
  // The front-end has handed the display back to the system (the run ends,
  // or the main program takes over): a keeper that writes to the terminal
  // writes now what the student could not have seen while playing.
  virtual void DisplayReleased() {}
};

}  // namespace tessalum
