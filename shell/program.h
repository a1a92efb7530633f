// The whole program on one platform: start-up, then the menu, until the run
// ends. Front-ends create one, run it and then restore themselves and report.
#pragma once

#include <filesystem>

#include "console/console.h"
#include "console/platform.h"
#include "console/run_end.h"
#include "shell/startup.h"

namespace tessalum {

class Program {
 public:
  // `directory` is where lesson files and the course's main program are found.
  Program(Platform& platform, std::filesystem::path directory);

  // Runs from start-up until the run ends, and says how it ended.
  RunEnd Run();

  const Console& console() const { return console_; }

 private:
  Platform& platform_;
  std::filesystem::path directory_;
  Console console_;
  MenuTextTable menu_texts_;
};

// Writes a run's report, if it has one, as one line on standard error and
// gives the exit status. Front-ends call it once they have restored the display.
int ReportRunEnd(const RunEnd& end);

}  // namespace tessalum
