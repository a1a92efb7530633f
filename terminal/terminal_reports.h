// A terminal's answers to the questions of start-up (its device attributes,
// the cursor's position, its sizes in pixels, the kitty graphics query) that
// come in among the keys: too late to be read as answers, or more than once.
// Input that parses as such a report is never taken as keys, whenever it
// comes.
#pragma once

#include <vector>

#include "terminal/key_translation.h"

namespace tessalum {

// `inputs` without the reports in them: ESC [ then an optional ? or >, then
// decimal numbers separated by ';', then c, R or t; and ESC _ G ... ESC \.
// A report is found only whole, within one read of the input, as a terminal
// sends it.
std::vector<TerminalInput> WithoutReports(const std::vector<TerminalInput>& inputs);

}  // namespace tessalum
