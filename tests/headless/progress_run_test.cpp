// `tessalum --progress=FILE` as a student's runs use it, headless: runs that
// continue one another, a file that is not a progress file (left as it is,
// status 1), lesson files changed between runs, and no file without the
// option.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <sstream>
#include <vector>

#include "tests/support/run_binary.h"
#include "tests/support/running_program.h"

namespace tessalum {
namespace {

using testing::BinaryRun;
using testing::TemporaryFolder;

// Runs the real program with the progress file and the lessons in separate folders. Tests can then
// alter the copied lessons without touching the shared course, and can see in which folder a file
// appears.
class ProgressRunTest : public ::testing::Test {
 protected:
  TemporaryFolder start;  // where the command is started, and the progress file kept
  TemporaryFolder course;
  // Built from the path of `start`, so it must be declared after it. The relative name that Play
  // passes leads to this same file, since the command is started in that folder.
  std::filesystem::path progress = start.path() / "progress";

  void SetUp() override {
    for (const char* lesson : {"AA", "AB", "BAA", "BBB", "BCC"}) {
      std::filesystem::copy(std::filesystem::path(TESSALUM_COURSE_DIR) / lesson, course.path());
    }
  }

  // With `keep` false the run gets no progress option, so it neither resumes nor saves. The tests
  // use such runs as the reference for what a fresh start shows.
  BinaryRun Play(const std::string& keys, bool keep = true) {
    std::vector<std::string> arguments = {"--headless", "--keys=" + keys, "--dir=" + course.path().string()};
    if (keep) arguments.push_back("--progress=progress");
    return testing::RunTessalum(arguments, start.path());
  }
};

TEST_F(ProgressRunTest, RunsContinueOneAnother) {
  const std::string first = "B C <Space> E <Space> O";
  const std::string second = "A <Space> B";
  const BinaryRun one = Play(first);
  ASSERT_EQ(one.exit_status, 0) << one.standard_error;
  EXPECT_NE(testing::WholeFile(progress).find(" BC E O\n"), std::string::npos) << testing::WholeFile(progress);
  const BinaryRun resumed = Play(second);
  const BinaryRun in_one_sitting = Play(first + " " + second, false);
  ASSERT_EQ(resumed.exit_status, 0) << resumed.standard_error;
  EXPECT_EQ(resumed.standard_output, in_one_sitting.standard_output);
  EXPECT_EQ(resumed.standard_error, "bells: 0\n");
  EXPECT_NE(resumed.standard_output.find("4. (RADICALS)"), std::string::npos) << resumed.standard_output;
}

TEST_F(ProgressRunTest, AnotherFrontEndContinuesTheSameFile) {
  // This front end reads its keys as lines of standard input. The headless run that follows has to
  // pick up after E, whichever front end saved the file.
  const BinaryRun text = testing::RunProgramBinaryWithInput(
      TESSALUM_BINARY, {"--text", "--progress=progress", "--dir=" + course.path().string()}, "B C\n<Space> E\n",
      start.path());
  ASSERT_EQ(text.exit_status, 0) << text.standard_error;
  EXPECT_EQ(Play("<Space>").standard_output, Play("B C <Space> E <Space>", false).standard_output);
}

TEST_F(ProgressRunTest, QuitConfirmedStartsTheNextRunAtTheMainMenu) {
  // Q followed by Y ends the attempt, so the next run has nothing to resume and its <Space> acts
  // as it does in a fresh run.
  Play("B C <Space> E Q Y");
  const BinaryRun next = Play("<Space>");
  EXPECT_EQ(next.standard_output, Play("<Space>", false).standard_output);
}

TEST_F(ProgressRunTest, AFileThatIsNotAProgressFileIsLeftAsItIs) {
  const std::string lesson = testing::WholeFile(course.path() / "BAA");
  for (const std::string& bytes : {lesson, std::string("tessalum progress 1 0123"), std::string("\x89PNG")}) {
    // Written anew for each case, so the comparison at the end of the loop shows that the refused
    // run left these exact bytes in place.
    start.Write("progress", bytes);
    const BinaryRun run = Play("B C");
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(run.standard_output, "") << "nothing played";
    EXPECT_NE(run.standard_error.find("is not a progress file (damaged, or another file); it is left as it is"),
              std::string::npos)
        << run.standard_error;
    EXPECT_EQ(testing::WholeFile(progress), bytes);
  }
  // The loop leaves a regular file here, and creating a link fails while the name is taken.
  std::filesystem::remove(progress);
  std::filesystem::create_symlink(course.path() / "BAA", progress);
  EXPECT_EQ(Play("B C").exit_status, 1) << "a link, even to a progress file, is not replaced";
  EXPECT_EQ(testing::WholeFile(course.path() / "BAA"), lesson);
}

TEST_F(ProgressRunTest, ProgressMadeOnOtherLessonFilesIsDroppedWithOneLine) {
  Play("B C <Space> E");
  std::ofstream(course.path() / "AB", std::ios::app) << "one more record                         ";
  const BinaryRun changed = Play("B");
  EXPECT_EQ(changed.exit_status, 0);
  EXPECT_EQ(changed.standard_error,
            "tessalum: " + progress.string() +
                ": the saved progress was made on other lesson files; starting at the main menu\nbells: 0\n");
  EXPECT_EQ(changed.standard_output, Play("B", false).standard_output);
  EXPECT_TRUE(testing::WholeFile(progress).ends_with(" B\n"))
      << "the new attempt is kept: " << testing::WholeFile(progress);
}

// A run on the wrong folder, or on lesson files changed since, that ends
// before the student types anything leaves the place kept as it was.
TEST_F(ProgressRunTest, TheKeptPlaceStaysUntilAKeyIsTypedOnThisCourse) {
  TemporaryFolder empty;
  TemporaryFolder changed;
  for (const auto& lesson : std::filesystem::directory_iterator(course.path())) {
    std::filesystem::copy(lesson.path(), changed.path());
  }
  std::string bytes = testing::WholeFile(changed.path() / "BCC");
  bytes[bytes.size() / 2] ^= 1;
  changed.Write("BCC", bytes);
  ASSERT_EQ(Play("B C <Space> E").exit_status, 0);
  const std::string kept = testing::WholeFile(progress);
  for (const std::filesystem::path& folder : {empty.path(), changed.path()}) {
    const BinaryRun run = testing::RunTessalum(
        {"--headless", "--keys=", "--progress=progress", "--dir=" + folder.string()}, start.path());
    EXPECT_EQ(run.exit_status, 0) << run.standard_error;
    EXPECT_NE(run.standard_error.find("other lesson files"), std::string::npos) << run.standard_error;
    EXPECT_EQ(testing::WholeFile(progress), kept) << "after a run on " << folder;
  }
  EXPECT_EQ(Play("").standard_output, Play("B C <Space> E", false).standard_output) << "the place is still there";
}

// A second player given the file of one that runs is refused before it
// plays, and the file is free again once the first has ended, by any means.
TEST_F(ProgressRunTest, AFileThatARunningPlayerKeepsIsRefused) {
  for (const int ending : {0, SIGKILL}) {
    testing::RunningProgram first(TESSALUM_BINARY, {"--text", "--progress=progress", "--dir=" + course.path().string()},
                                  start.path());
    ASSERT_TRUE(first.AwaitOutput("SELECT ONE OF THE ABOVE")) << "the first player never started";
    const BinaryRun second = Play("B");
    EXPECT_EQ(second.exit_status, 1);
    EXPECT_EQ(second.standard_output, "") << "nothing played";
    EXPECT_NE(second.standard_error.find("is in use by another player that is running"), std::string::npos)
        << second.standard_error;
    if (ending == 0) {
      EXPECT_EQ(first.Finish().exit_status, 0);
    } else {
      EXPECT_EQ(first.EndBy(ending).exit_status, 128 + ending);
    }
    const BinaryRun after = Play("B");
    EXPECT_EQ(after.exit_status, 0) << after.standard_error;
  }
}

// The pieces of a write that kill -9 cut short: a FILE.tmpPID of a process
// that is gone is removed at the next start; a file of another name, or of
// a process still running, is not.
TEST_F(ProgressRunTest, TemporaryFilesOfAPlayerKilledWhileWritingAreRemoved) {
  const pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ASSERT_GT(gone, 0);
  ::waitpid(gone, nullptr, 0);
  const std::string stale = "progress.tmp" + std::to_string(gone);
  const std::string running = "progress.tmp" + std::to_string(::getpid());
  for (const std::string& name : {stale, running, std::string("other.tmp") + std::to_string(gone)}) {
    start.Write(name, "tessalum progress 1 0123");
  }
  ASSERT_EQ(Play("B").exit_status, 0);
  EXPECT_FALSE(std::filesystem::exists(start.path() / stale));
  EXPECT_TRUE(std::filesystem::exists(start.path() / running));
  EXPECT_TRUE(std::filesystem::exists(start.path() / ("other.tmp" + std::to_string(gone))));
}

// A crash just after the rename must find the new file's bytes on the disk,
// not an empty file where the old one was whole.
TEST_F(ProgressRunTest, AKeptFileReachesTheDiskBeforeItsName) {
  if (testing::BuiltWithSanitizers()) GTEST_SKIP() << "the sanitizers' runtime must be the first library loaded";
  const std::filesystem::path log = start.path() / "sync.log";
  const BinaryRun run = testing::RunTessalum(
      {"--headless", "--keys=B C", "--progress=progress", "--dir=" + course.path().string()}, start.path(), [&log] {
        ::setenv("LD_PRELOAD", TESSALUM_FILE_SYNC_LOG, 1);
        ::setenv("TESSALUM_TEST_SYNC_LOG", log.c_str(), 1);
      });
  ASSERT_EQ(run.exit_status, 0) << run.standard_error;
  std::istringstream lines(testing::WholeFile(log));
  std::vector<std::string> synced;
  int renames = 0;
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("fsync ")) synced.push_back(line.substr(6));
    if (!line.starts_with("rename ")) continue;
    const std::string from = line.substr(7, line.find(' ', 7) - 7);
    EXPECT_TRUE(line.ends_with(" " + progress.string())) << line;
    EXPECT_NE(std::find(synced.begin(), synced.end(), from), synced.end()) << from << " was renamed unsynced";
    ++renames;
  }
  EXPECT_GE(renames, 1) << testing::WholeFile(log);
}

TEST_F(ProgressRunTest, AKeptFileKeepsItsPermissions) {
  using std::filesystem::perms;
  // Neither what a new file gets under the usual masks (0644, 0600) nor 0666.
  const perms chosen = perms::owner_read | perms::owner_write | perms::group_read;
  ASSERT_EQ(Play("B").exit_status, 0);
  std::filesystem::permissions(progress, chosen);
  ASSERT_EQ(Play("C").exit_status, 0);
  EXPECT_TRUE(testing::WholeFile(progress).ends_with(" BC\n")) << testing::WholeFile(progress);
  EXPECT_EQ(std::filesystem::status(progress).permissions(), chosen);
}

TEST_F(ProgressRunTest, AFileSavedWithCarriageReturnsResumes) {
  ASSERT_EQ(Play("B C <Space> E").exit_status, 0);
  std::string text = testing::WholeFile(progress);
  text.insert(text.size() - 1, "\r");
  start.Write("progress", text);
  const BinaryRun resumed = Play("");
  EXPECT_EQ(resumed.exit_status, 0) << resumed.standard_error;
  EXPECT_EQ(resumed.standard_output, Play("B C <Space> E", false).standard_output);
}

TEST_F(ProgressRunTest, AFileThatCannotBeReadIsSaidToBeUnreadable) {
  if (::geteuid() == 0) GTEST_SKIP() << "root reads a file whatever its permissions";
  start.Write("progress", "tessalum progress 1 0123456789abcdef B\n");
  std::filesystem::permissions(progress, std::filesystem::perms::none);
  const BinaryRun run = Play("B");
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_NE(run.standard_error.find("progress cannot be read (Permission denied); it is left as it is"),
            std::string::npos)
      << run.standard_error;
}

// A lesson file of 512 MiB (sparse: it takes no room on the disk) is read a
// block at a time for the digest, as playing it would be.
TEST_F(ProgressRunTest, ALargeLessonFileIsDigestedInLittleMemory) {
  constexpr long kMostResidentKib = 128 * 1024;
  {
    std::ofstream large(course.path() / "BBB", std::ios::binary | std::ios::trunc);
    large.seekp((512L << 20) - 1);
    large.put('\0');
  }
  const BinaryRun run = Play("");
  EXPECT_EQ(run.exit_status, 0) << run.standard_error;
  EXPECT_LT(run.peak_resident_kib, kMostResidentKib);
}

TEST_F(ProgressRunTest, WithoutTheOptionNothingIsWritten) {
  const auto files = [this] { return std::distance(std::filesystem::directory_iterator(course.path()), {}); };
  const auto before = files();
  Play("B C <Space> E", false);
  // Both folders are checked, because a stray file could land where the command starts or beside
  // the lessons.
  EXPECT_TRUE(std::filesystem::is_empty(start.path()));
  EXPECT_EQ(files(), before);
}

TEST_F(ProgressRunTest, AFolderIsNoProgressFile) {
  // A folder is refused as a wrong use of the option, with status 2, whereas a file with the wrong
  // contents ends the run with status 1.
  const BinaryRun run = testing::RunTessalum({"--headless", "--keys=B", "--progress=" + course.path().string()});
  EXPECT_EQ(run.exit_status, 2);
  EXPECT_NE(run.standard_error.find("--progress needs a file name"), std::string::npos) << run.standard_error;
}

}  // namespace
}  // namespace tessalum
