/*
 * Builds the expected ends that the fault tables list and checks a finished run against them:
 * status and report first, then each listed row.
 */
#include "tests/robustness/outcome.h"

#include <gtest/gtest.h>

#include "tests/support/screen_probe.h"

namespace tessalum::testing {

Expected Plays(std::vector<std::pair<int, std::string>> rows) { return {0, "", std::move(rows)}; }

Expected FatalEndInBaa(const std::string& report) { return {kExitFatal, "BAA: " + report, {{1, " 0"}, {2, ""}}}; }

Expected FatalInBaa(const std::string& report) { return {kExitFatal, "BAA: " + report, {}}; }

void ExpectRun(const RunEnd& end, const Screen& screen, const Expected& expected, const std::string& name) {
  EXPECT_EQ(end.exit_status, expected.exit_status) << name;
  EXPECT_EQ(end.report, expected.report) << name;
  for (const auto& [row, text] : expected.rows) {
    std::string shown = DumpRow(screen, row);
    // On an all-blank row the search gives npos, and npos + 1 wraps to 0, so the whole row is
    // erased and matches "".
    shown.erase(shown.find_last_not_of(' ') + 1);
    EXPECT_EQ(shown, text) << name << ", row " << row;
  }
}

}  // namespace tessalum::testing
