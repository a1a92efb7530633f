// How a run of the program is expected to end, for the fault tables: the exit
// status, the report, and rows of the screen it leaves behind.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "console/run_end.h"
#include "console/screen.h"

namespace tessalum::testing {

// The prompts' rows as the screen shows them, written out rather than
// worked out, so that the rule that centres them is checked, not repeated.
inline const std::string kContinuePromptRow = "                          PRESS SPACE BAR TO CONTINUE";
inline const std::string kQuestionPromptRow = "                           SELECT THE CORRECT ANSWER";
inline const std::string kRowPastTheScreen = "cursor position row 26, column 1 is outside the 25 by 80 screen";

struct Expected {
  int exit_status = 0;
  std::string report;
  std::vector<std::pair<int, std::string>> rows;  // row, text with its trailing blanks removed
};

// The run goes on until its keys are used up, leaving `rows` on the screen.
Expected Plays(std::vector<std::pair<int, std::string>> rows);
// The run ends on the fatal path with `report` about lesson BAA. A fault of
// the lesson's own commands clears the screen and shows the error number 0
// first; a position off the screen stops the run where it stands.
Expected FatalEndInBaa(const std::string& report);
Expected FatalInBaa(const std::string& report);

// Checks a run against what was expected; `name` says which case failed.
void ExpectRun(const RunEnd& end, const Screen& screen, const Expected& expected, const std::string& name);

}  // namespace tessalum::testing
