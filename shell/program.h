// The whole program on one platform: start-up, then the menu, until the run
// ends. Front-ends create one, run it and then restore themselves and report.
#pragma once

#include <exception>
#include <filesystem>

#include "console/console.h"
#include "console/platform.h"
#include "console/run_end.h"
#include "lesson/lesson_file.h"
#include "lesson/lesson_player.h"
#include "shell/attempt.h"
#include "shell/hand_off.h"
#include "shell/menu.h"
#include "shell/result_relay.h"
#include "shell/startup.h"

namespace tessalum {

class Program {
 public:
  // `directory` is where lesson files and the course's main program are found;
  // `start_program` is how that program takes this one's place; `keeper`,
  // if any, keeps the student's progress between runs and hears the results;
  // `results`, if any, hears every answer and score of the attempt.
  Program(Platform& platform, std::filesystem::path directory, StartProgramFunction start_program = ReplaceProcess,
          ProgressKeeper* keeper = nullptr, LessonEvents* results = nullptr);
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // Runs from start-up until the run ends, and says how it ended.
  RunEnd Run();

  const Console& console() const { return console_; }
  const LessonPlayer& lesson() const { return lesson_; }
  const Menu& menu() const { return menu_; }

 private:
  Attempt attempt_;
  ResultRelay results_;
  std::filesystem::path directory_;
  Console console_;
  MenuTextTable menu_texts_;
  LessonFile lesson_file_;
  HandOff hand_off_;
  LessonPlayer lesson_;
  Menu menu_;
};

// Runs a program on `platform` from the current directory. A failure of the
// machine underneath (an exception of the standard library, such as a failed
// allocation) passes on to the entry point, which reports it for every
// front-end once the front-end has restored itself on the way out.
RunEnd RunFromCurrentDirectory(Platform& platform, ProgressKeeper* keeper = nullptr, LessonEvents* results = nullptr);

// How a run ends that a failure of the machine underneath stopped (an
// exception of the standard library, such as a failed allocation, that no
// part of the program could go on from): status 1 and a one-line report. The
// entry point and the boundary of each front-end module catch such failures
// and report them with this, once the front-end has restored itself.
RunEnd EndedByFailure(const std::exception& failure);

// Writes a run's report, if it has one, as one line on standard error and
// gives the exit status. Front-ends call it once they have restored the display.
int ReportRunEnd(const RunEnd& end);

}  // namespace tessalum
