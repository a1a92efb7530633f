// The headless run's outputs are whole or absent, and a write that fails is
// reported with status 1: a screenshot on a file system that runs out of room,
// a standard output that cannot be written.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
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

bool IsPng(const std::string& bytes) { return bytes.starts_with("\x89PNG\r\n\x1a\n"); }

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
  EXPECT_EQ(testing::WholeFile(shot), "the picture before");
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
  EXPECT_TRUE(IsPng(testing::WholeFile(shot)));
  int files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path())) ++files;
  EXPECT_EQ(files, 1);
}

// A character device node of the test's own with the memory devices' major
// number 1: minor 7 is always full, minor 3 takes everything. Only root may
// make one; the tests that need it are skipped elsewhere.
bool MadeMemoryDevice(const std::filesystem::path& path, unsigned minor) {
  return ::mknod(path.c_str(), S_IFCHR | 0600, ::makedev(1, minor)) == 0;
}

// A device is written as it stands: one that is always full fails the run
// with its own error, and the node is still there, not replaced by a file.
TEST(OutputFaultsTest, AScreenshotOnADeviceWritesTheDeviceAndReportsItsError) {
  testing::TemporaryFolder folder;
  const std::filesystem::path full = folder.path() / "full";
  const std::filesystem::path null = folder.path() / "null";
  if (!MadeMemoryDevice(full, 7) || !MadeMemoryDevice(null, 3)) {
    GTEST_SKIP() << "cannot make a device node here: " << std::strerror(errno);
  }
  testing::BinaryRun run = testing::RunTessalum({"--headless", "--keys=", "--screenshot=full"}, folder.path());
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_NE(run.standard_error.find("cannot write " + full.string() + ": No space left on device"), std::string::npos)
      << run.standard_error;
  run = testing::RunTessalum({"--headless", "--keys=", "--screenshot=null"}, folder.path());
  EXPECT_EQ(run.exit_status, 0) << run.standard_error;
  for (const auto& node : {full, null}) {
    EXPECT_EQ(std::filesystem::symlink_status(node).type(), std::filesystem::file_type::character) << node;
  }
  int files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path())) ++files;
  EXPECT_EQ(files, 2) << "no temporary file is left";
}

// The reader of a FIFO gets the whole picture, and the FIFO stays a FIFO.
TEST(OutputFaultsTest, AScreenshotOnAFifoReachesItsReader) {
  testing::TemporaryFolder folder;
  const std::filesystem::path fifo = folder.path() / "shot.fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Open for reading first, without waiting for a writer: the picture (some
  // 1,700 bytes) fits in the FIFO's buffer while the run writes it.
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  const testing::BinaryRun run =
      testing::RunTessalum({"--headless", "--keys=", "--screenshot=shot.fifo"}, folder.path());
  EXPECT_EQ(run.exit_status, 0) << run.standard_error;
  std::string received(65536, '\0');
  const ssize_t count = ::read(reader, received.data(), received.size());
  ::close(reader);
  ASSERT_GT(count, 0);
  received.resize(static_cast<std::size_t>(count));
  EXPECT_TRUE(IsPng(received));
  EXPECT_EQ(std::filesystem::symlink_status(fifo).type(), std::filesystem::file_type::fifo);
}

// A symbolic link is written through: the file it names is replaced whole in
// its own folder, or made there when the link dangles; the link stays.
TEST(OutputFaultsTest, AScreenshotThroughASymbolicLinkReplacesTheFileItNames) {
  testing::TemporaryFolder folder;
  std::filesystem::create_directory(folder.path() / "pictures");
  folder.Write("pictures/old.png", "the picture before");
  std::filesystem::create_symlink("pictures/old.png", folder.path() / "shot.png");
  std::filesystem::create_symlink("pictures/new.png", folder.path() / "dangling.png");
  for (const char* link : {"shot.png", "dangling.png"}) {
    const testing::BinaryRun run =
        testing::RunTessalum({"--headless", "--keys=", std::string("--screenshot=") + link}, folder.path());
    EXPECT_EQ(run.exit_status, 0) << run.standard_error;
    EXPECT_TRUE(std::filesystem::is_symlink(folder.path() / link)) << link;
  }
  EXPECT_TRUE(IsPng(testing::WholeFile(folder.path() / "pictures/old.png")));
  EXPECT_TRUE(IsPng(testing::WholeFile(folder.path() / "pictures/new.png")));
  int files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::recursive_directory_iterator(folder.path())) ++files;
  EXPECT_EQ(files, 5) << "the two links, the folder and its two pictures, no temporary file";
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
  EXPECT_TRUE(testing::WholeFile(folder.path() / "closed.png") == testing::WholeFile(folder.path() / "open.png"))
      << "the picture differs from one taken with standard output open";
}

}  // namespace
}  // namespace tessalum
