// Golden screens: each folder under cases/ holds lesson sources (*.lesson),
// a key script (keys) and the expected screen with its bell count (expected).
// The runner builds the lessons, plays the keys headless and compares the
// dump. With TESSALUM_UPDATE_GOLDEN=1 it writes `expected` from the run
// instead, to make a new case; read the result before committing it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "authoring/source_reader.h"
#include "console/cell_view.h"
#include "tests/support/scenario.h"

namespace tessalum {
namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> CaseNames() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(fs::path(TESSALUM_GOLDEN_DIR) / "cases")) {
    if (entry.is_directory()) names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

class GoldenScreenTest : public ::testing::TestWithParam<std::string> {};

TEST_P(GoldenScreenTest, MatchesTheExpectedScreen) {
  const fs::path folder = fs::path(TESSALUM_GOLDEN_DIR) / "cases" / GetParam();
  testing::Scenario scenario;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().extension() != ".lesson") continue;
    const authoring::CompiledLesson lesson = authoring::CompileSource(ReadText(entry.path()));
    ASSERT_TRUE(lesson.errors.empty()) << entry.path() << ":" << lesson.errors.front().line << ": "
                                       << lesson.errors.front().message;
    std::ofstream(scenario.folder().path() / entry.path().stem(), std::ios::binary) << lesson.bytes;
  }
  scenario.Run(ReadText(folder / "keys"));
  const std::string actual = ScreenText(scenario.screen()) + "bells: " + std::to_string(scenario.bells()) + "\n";
  const char* update = std::getenv("TESSALUM_UPDATE_GOLDEN");
  if (update != nullptr && std::string(update) == "1") {
    std::ofstream(folder / "expected", std::ios::binary) << actual;
    GTEST_SKIP() << "wrote " << (folder / "expected");
  }
  EXPECT_EQ(actual, ReadText(folder / "expected")) << "case " << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Cases, GoldenScreenTest, ::testing::ValuesIn(CaseNames()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace tessalum
