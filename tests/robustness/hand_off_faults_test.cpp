// The hand-off to VAQ with the real binary when VAQ cannot be started, for
// every reason a course disk can give: each time the failure screen follows,
// N brings the closing screen back, the next key tries again, and Y ends the
// run.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <sstream>

#include "tests/support/run_binary.h"

namespace tessalum {
namespace {

namespace fs = std::filesystem;
using testing::RunTessalum;
using testing::TemporaryFolder;

// The last screen dump of a headless run: a hand-off whose exec fails after
// the file passed for a program has already dumped the screen once.
std::vector<std::string> LastScreen(const std::string& standard_output) {
  std::vector<std::string> lines;
  std::istringstream in(standard_output);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  if (lines.size() < 25) return {};
  return {lines.end() - 25, lines.end()};
}

bool IsFailureScreen(const std::vector<std::string>& screen) {
  return screen.size() == 25 && screen[12].find("PROGRAM DISK NOT FOUND") == 28 &&
         screen[13].find("DO YOU WISH TO GO BACK TO COMMAND LEVEL Y/N") == 17;
}

bool IsClosingScreen(const std::vector<std::string>& screen) {
  return screen.size() == 25 && screen[11].find("To begin a different program") == 25 &&
         screen[12].find("insert the disk and press any key") == 22;
}

void MakeExecutable(const fs::path& path) { fs::permissions(path, fs::perms::owner_all | fs::perms::group_read); }

struct VaqCase {
  std::string name;
  std::function<void(const TemporaryFolder& folder)> make_vaq;
};

TEST(HandOffFaultTest, EveryFailureShowsTheFailureScreenAndNTriesAgain) {
  // Were any of these started, it would leave this file behind.
  const std::string marking_script = "#!/bin/sh\ntouch vaq-ran\n";
  const std::vector<VaqCase> cases = {
      {"missing", [](const TemporaryFolder&) {}},
      {"not executable", [&](const TemporaryFolder& folder) { folder.Write("VAQ", marking_script); }},
      {"a directory", [](const TemporaryFolder& folder) { fs::create_directory(folder.path() / "VAQ"); }},
      {"a link to nowhere",
       [](const TemporaryFolder& folder) { fs::create_symlink("nowhere", folder.path() / "VAQ"); }},
      {"a link to itself", [](const TemporaryFolder& folder) { fs::create_symlink("VAQ", folder.path() / "VAQ"); }},
      {"a link to a directory",
       [](const TemporaryFolder& folder) {
         fs::create_directory(folder.path() / "disk");
         fs::create_symlink("disk", folder.path() / "VAQ");
       }},
      {"a script whose interpreter is missing",
       [](const TemporaryFolder& folder) { MakeExecutable(folder.Write("VAQ", "#!/nonexistent/interpreter\n")); }},
      {"an empty executable file", [](const TemporaryFolder& folder) { MakeExecutable(folder.Write("VAQ", "")); }},
      {"executable bytes of no known format",
       [](const TemporaryFolder& folder) {
         MakeExecutable(folder.Write("VAQ", std::string("\x7f"
                                                        "ELF\x01\x00junk",
                                                        10)));
       }},
  };
  struct Stage {
    std::string keys;
    bool (*shows)(const std::vector<std::string>&);
  };
  const std::vector<Stage> stages = {
      {"Q Y <Space>", IsFailureScreen},
      {"Q Y <Space> N", IsClosingScreen},
      {"Q Y <Space> N <Space>", IsFailureScreen},
      {"Q Y <Space> N <Space> Y Q", IsFailureScreen},
  };
  for (const VaqCase& c : cases) {
    TemporaryFolder folder;
    c.make_vaq(folder);
    for (const Stage& stage : stages) {
      const auto run = RunTessalum({"--headless", "--keys=" + stage.keys}, folder.path());
      EXPECT_EQ(run.exit_status, 0) << c.name << ", " << stage.keys << "\n" << run.standard_error;
      EXPECT_TRUE(stage.shows(LastScreen(run.standard_output))) << c.name << ", " << stage.keys << "\n"
                                                                << run.standard_output;
      EXPECT_TRUE(run.standard_error.ends_with("bells: 0\n")) << c.name << ", " << stage.keys << "\n"
                                                              << run.standard_error;
    }
    EXPECT_FALSE(fs::exists(folder.path() / "vaq-ran")) << c.name;
  }
}

}  // namespace
}  // namespace tessalum
