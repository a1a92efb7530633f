// What ReplaceProcess refuses to start: anything in the course's folder
// named VAQ that is not an executable file. It says so without releasing
// the display, so that the front-end never hands over for nothing.
#include "process/start_program.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/run_binary.h"

namespace tessalum {
namespace {

namespace fs = std::filesystem;
using testing::TemporaryFolder;

struct NotAProgram {
  std::string name;
  std::function<void(const TemporaryFolder& folder)> make_vaq;
};

TEST(StartProgramTest, NothingButAnExecutableFileIsStartedOrReleasesTheDisplay) {
  // A folder is searchable, which access(X_OK) takes for the right to run.
  const std::vector<NotAProgram> cases = {
      {"missing", [](const TemporaryFolder&) {}},
      {"a folder", [](const TemporaryFolder& folder) { fs::create_directory(folder.path() / "VAQ"); }},
      {"a folder named in another case",
       [](const TemporaryFolder& folder) { fs::create_directory(folder.path() / "vaq"); }},
      {"a link to a folder",
       [](const TemporaryFolder& folder) {
         fs::create_directory(folder.path() / "disk");
         fs::create_symlink("disk", folder.path() / "VAQ");
       }},
      {"a file without the right to run",
       [](const TemporaryFolder& folder) {
         const fs::path file = folder.Write("VAQ", "#!/bin/sh\n");
         fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
       }},
  };
  for (const NotAProgram& c : cases) {
    TemporaryFolder folder;
    c.make_vaq(folder);
    bool released = false;
    EXPECT_FALSE(ReplaceProcess(folder.path() / "VAQ", [&released] { released = true; })) << c.name;
    EXPECT_FALSE(released) << c.name;
  }
}

}  // namespace
}  // namespace tessalum
