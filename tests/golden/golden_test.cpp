// Golden screens: each folder under cases/ holds lesson sources (*.lesson),
// a key script (keys) and the expected result (expected): the screen, the
// bell count, the exit status and the report, if any. The runner builds the
// lessons, plays the keys headless and compares the result line by line. With TESSALUM_UPDATE_GOLDEN=1 it writes
// `expected` from the run instead, to make a new case; read the result before committing it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "authoring/source_reader.h"
#include "console/cell_view.h"
#include "tests/support/run_binary.h"
#include "tests/support/scenario.h"

namespace tessalum {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> CaseNames() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(fs::path(TESSALUM_GOLDEN_DIR) / "cases")) {
    if (entry.is_directory()) names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The lines that differ, each with its number, as expected and as run.
std::string Differences(const std::string& expected, const std::string& actual) {
  const std::vector<std::string> want = Lines(expected);
  const std::vector<std::string> got = Lines(actual);
  std::string shown;
  for (std::size_t i = 0; i < std::max(want.size(), got.size()); ++i) {
    const std::string wanted = i < want.size() ? want[i] : "(none)";
    const std::string had = i < got.size() ? got[i] : "(none)";
    if (wanted == had) continue;
    shown += "line " + std::to_string(i + 1) + "\n  expected: |" + wanted + "|\n  actual:   |" + had + "|\n";
  }
  return shown;
}

std::string RunResult(const testing::Scenario& scenario) {
  std::string result = ScreenText(scenario.screen()) + "bells: " + std::to_string(scenario.bells()) + "\n" +
                       "status: " + std::to_string(scenario.end().exit_status) + "\n";
  if (!scenario.end().report.empty()) result += "report: " + scenario.end().report + "\n";
  return result;
}

class GoldenScreenTest : public ::testing::TestWithParam<std::string> {};

TEST_P(GoldenScreenTest, MatchesTheExpectedScreen) {
  const fs::path folder = fs::path(TESSALUM_GOLDEN_DIR) / "cases" / GetParam();
  testing::Scenario scenario;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().extension() != ".lesson") continue;
    const authoring::CompiledLesson lesson = authoring::CompileSource(testing::WholeFile(entry.path()));
    ASSERT_TRUE(lesson.errors.empty()) << entry.path() << ":" << lesson.errors.front().line << ": "
                                       << lesson.errors.front().message;
    std::ofstream(scenario.folder().path() / entry.path().stem(), std::ios::binary) << lesson.bytes;
  }
  scenario.Run(testing::WholeFile(folder / "keys"));
  const std::string actual = RunResult(scenario);
  const char* update = std::getenv("TESSALUM_UPDATE_GOLDEN");
  if (update != nullptr && std::string(update) == "1") {
    std::ofstream(folder / "expected", std::ios::binary) << actual;
    GTEST_SKIP() << "wrote " << (folder / "expected");
  }
  const std::string expected = testing::WholeFile(folder / "expected");
  EXPECT_TRUE(actual == expected) << "case " << GetParam() << "\n" << Differences(expected, actual);
}

INSTANTIATE_TEST_SUITE_P(Cases, GoldenScreenTest, ::testing::ValuesIn(CaseNames()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace tessalum
