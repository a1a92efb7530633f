// The headless run's outputs are whole or absent, and a write that fails is
// reported with status 1: a screenshot on a file system that runs out of room,
// a standard output that cannot be written.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/run_binary.h"

namespace tessalum {
namespace {

// Files may grow to this many bytes: room for the report on standard error,
// not for a screenshot (some 1,700 bytes).
constexpr rlim_t kFileSizeLimit = 1024;

void LimitFileSize() {
  // Without the signal a write past the limit fails with EFBIG, as on a full disk.
  std::signal(SIGXFSZ, SIG_IGN);
  const rlimit limit{kFileSizeLimit, kFileSizeLimit};
  ::setrlimit(RLIMIT_FSIZE, &limit);
  const int null_fd = ::open("/dev/null", O_WRONLY);
  ::dup2(null_fd, STDOUT_FILENO);
}

std::string FileContent(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(OutputFaultsTest, AScreenshotThatCannotBeWrittenWholeLeavesTheTargetAsItWas) {
  testing::TemporaryFolder folder;
  const std::filesystem::path shot = folder.Write("shot.png", "the picture before");
  const testing::BinaryRun run =
      testing::RunTessalum({"--headless", "--keys=", "--screenshot=" + shot.string()}, folder.path(), LimitFileSize);
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_NE(run.standard_error.find("tessalum: cannot write " + shot.string() + ": File too large\n"),
            std::string::npos)
      << run.standard_error;
  EXPECT_TRUE(run.standard_error.ends_with("bells: 0\n")) << run.standard_error;
  EXPECT_EQ(FileContent(shot), "the picture before");
  // Nothing else is left in the folder: no half-written picture.
  int files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path())) ++files;
  EXPECT_EQ(files, 1);
}

TEST(OutputFaultsTest, AScreenshotReplacesTheTargetWhole) {
  testing::TemporaryFolder folder;
  const std::filesystem::path shot = folder.Write("shot.png", "the picture before");
  const testing::BinaryRun run =
      testing::RunTessalum({"--headless", "--keys=", "--screenshot=shot.png"}, folder.path());
  EXPECT_EQ(run.exit_status, 0) << run.standard_error;
  EXPECT_TRUE(FileContent(shot).starts_with("\x89PNG\r\n\x1a\n"));
  int files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path())) ++files;
  EXPECT_EQ(files, 1);
}

struct StreamCase {
  const char* name;
  void (*set_up)();
};

void PrintTo(const StreamCase& c, std::ostream* out) { *out << c.name; }

class FailingStandardOutputTest : public ::testing::TestWithParam<StreamCase> {};

TEST_P(FailingStandardOutputTest, EndsWithStatus1AndSaysSo) {
  testing::TemporaryFolder folder;
  const testing::BinaryRun run = testing::RunTessalum({"--headless", "--keys="}, folder.path(), GetParam().set_up);
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_NE(run.standard_error.find("tessalum: cannot write the screen to standard output: "), std::string::npos)
      << run.standard_error;
}

INSTANTIATE_TEST_SUITE_P(Streams, FailingStandardOutputTest,
                         ::testing::Values(StreamCase{"DeviceFull",
                                                      [] {
                                                        const int full_fd = ::open("/dev/full", O_WRONLY);
                                                        ::dup2(full_fd, STDOUT_FILENO);
                                                        ::close(full_fd);
                                                      }},
                                           StreamCase{"Closed", [] { ::close(STDOUT_FILENO); }}),
                         [](const auto& info) { return std::string(info.param.name); });

// With standard output closed, the screenshot's file must not take its place
// and receive the screen.
TEST(OutputFaultsTest, AClosedStandardOutputIsNotTakenByTheScreenshot) {
  testing::TemporaryFolder folder;
  ASSERT_EQ(testing::RunTessalum({"--headless", "--keys=", "--screenshot=open.png"}, folder.path()).exit_status, 0);
  const testing::BinaryRun run = testing::RunTessalum({"--headless", "--keys=", "--screenshot=closed.png"},
                                                      folder.path(), [] { ::close(STDOUT_FILENO); });
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_TRUE(FileContent(folder.path() / "closed.png") == FileContent(folder.path() / "open.png"))
      << "the picture differs from one taken with standard output open";
}

}  // namespace
}  // namespace tessalum
