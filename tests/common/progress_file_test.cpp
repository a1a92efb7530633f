// What the start of a run says of a --progress FILE before it plays.
#include "common/progress/progress_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/support/run_binary.h"

namespace tessalum {
namespace {

// One path goes through five states in turn: absent, good, damaged, a folder and a pipe. Each must
// be removed before the next kind can take its name.
TEST(CheckProgressFileTest, SaysWhatIsWrongWithFile) {
  testing::TemporaryFolder folder;
  const std::filesystem::path file = folder.path() / "progress";
  EXPECT_EQ(CheckProgressFile(file), "") << "not there yet";
  folder.Write("progress", "tessalum progress 1 0123456789abcdef BC\r\n");
  EXPECT_EQ(CheckProgressFile(file), "") << "made on some lesson files";
  const std::string left = "; it is left as it is: give another --progress";
  // Differs from the good line above in the tab between B and C, and in its plain line end.
  folder.Write("progress", "tessalum progress 1 0123456789abcdef B\tC\n");
  EXPECT_EQ(CheckProgressFile(file), file.string() + " is not a progress file (damaged, or another file)" + left);
  std::filesystem::remove(file);
  std::filesystem::create_directory(file);
  EXPECT_EQ(CheckProgressFile(file), file.string() + " cannot be read (Is a directory)" + left);
  std::filesystem::remove(file);
  // Opening a pipe to read normally blocks until a writer comes, so a careless check would hang
  // here instead of failing.
  ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
  EXPECT_EQ(CheckProgressFile(file), file.string() + " is not a progress file (damaged, or another file)" + left)
      << "and no wait for a writer";
}

}  // namespace
}  // namespace tessalum
