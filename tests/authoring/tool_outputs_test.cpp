// tessalum-lesson's outputs are whole or absent: what it refuses to replace,
// what an interrupted or over-limit write leaves (nothing), standard output
// that cannot be written, and files of any size read in bounded memory.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <fstream>

#include "common/files/output_file.h"
#include "tests/support/run_binary.h"
#include "tests/support/scenario.h"

namespace tessalum::authoring {
namespace {

using ::tessalum::testing::WholeFile;

using testing::BinaryRun;
using testing::ChildSetUp;
using testing::LessonBytes;
using testing::TemporaryFolder;

class ToolOutputsTest : public ::testing::Test {
 protected:
  TemporaryFolder folder;
  // `set_up` acts on the child that becomes the tool, so a limit or a redirected output binds the
  // tool and not the test process.
  BinaryRun Run(const std::vector<std::string>& arguments, const ChildSetUp& set_up = {}) {
    return testing::RunProgramBinary(TESSALUM_LESSON_TOOL, arguments, folder.path(), set_up);
  }
  // Lists everything below `path`, folders included, but names it relative to the fixture's
  // folder, so a listing of "kept" gives "kept/notes.txt".
  std::vector<std::string> FilesIn(const std::filesystem::path& path) const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path)) {
      names.push_back(entry.path().lexically_relative(folder.path()).string());
    }
    // Directory iteration has no set order. Sorting by bytes puts capitals before small letters,
    // as the expected lists do.
    std::sort(names.begin(), names.end());
    return names;
  }
};

// Writes past `bytes` fail, as on a disk that is full.
ChildSetUp FileSizeLimit(rlim_t bytes) {
  // `bytes` is captured by value because the lambda runs after this function has returned.
  // Crossing the limit raises SIGXFSZ, which by default ends a process; the write returns "File
  // too large" just where that signal is ignored or handled, and the tests expect that message.
  return [bytes] {
    const struct rlimit limit { bytes, bytes };
    ::setrlimit(RLIMIT_FSIZE, &limit);
  };
}

ChildSetUp StandardOutputOnAFullDevice() {
  // /dev/full opens normally and fails each write with "No space left on device", so the error may
  // first appear when buffered output is flushed.
  return [] { ::dup2(::open("/dev/full", O_WRONLY), STDOUT_FILENO); };
}

ChildSetUp StandardOutputDiscarded() {
  return [] { ::dup2(::open("/dev/null", O_WRONLY), STDOUT_FILENO); };
}

TEST_F(ToolOutputsTest, BuildReplacesOnlyARegularFileOrANewName) {
  folder.Write("lesson.src", "|HELLO\n:ET\n");
  folder.Write("REAL", "THE OLD LESSON");
  std::filesystem::create_symlink("REAL", folder.path() / "LINK");
  // A plain open of a FIFO for writing waits for a reader, so a tool that tried this target would
  // hang; it has to be refused by its type.
  ASSERT_EQ(::mkfifo((folder.path() / "FIFO").c_str(), 0600), 0);
  std::filesystem::create_directory(folder.path() / "FOLDER");
  for (const char* target : {"LINK", "FIFO", "FOLDER"}) {
    const BinaryRun run = Run({"build", "lesson.src", "-o", target});
    EXPECT_EQ(run.exit_status, 1) << target;
    EXPECT_NE(run.standard_error.find("will not replace " + std::string(target)), std::string::npos)
        << run.standard_error;
  }
  // is_symlink looks at the link itself, and REAL's old text shows that nothing was written
  // through it.
  EXPECT_TRUE(std::filesystem::is_symlink(folder.path() / "LINK"));
  EXPECT_EQ(std::filesystem::status(folder.path() / "FIFO").type(), std::filesystem::file_type::fifo);
  EXPECT_EQ(WholeFile(folder.path() / "REAL"), "THE OLD LESSON");
  EXPECT_EQ(FilesIn(folder.path()), (std::vector<std::string>{"FIFO", "FOLDER", "LINK", "REAL", "lesson.src"}));

  EXPECT_EQ(Run({"build", "lesson.src", "-o", "REAL"}).exit_status, 0);
  EXPECT_EQ(WholeFile(folder.path() / "REAL"), LessonBytes({"HELLO", ":ET"}));
  EXPECT_EQ(Run({"build", "lesson.src", "-o", "NEW"}).exit_status, 0);
  EXPECT_EQ(WholeFile(folder.path() / "NEW"), LessonBytes({"HELLO", ":ET"}));
}

// The same file under any name: its own name, another path to it, a hard
// link. Building over it would lose the source the author wrote.
TEST_F(ToolOutputsTest, BuildRefusesAnOutputThatIsItsOwnSource) {
  const std::string source = "|HELLO\n:ET\n";
  folder.Write("lesson.src", source);
  // HARD and lesson.src are two names of one inode, so comparing paths, even resolved ones, would
  // not find them equal; the identity of the file itself has to be compared.
  ASSERT_EQ(::link((folder.path() / "lesson.src").c_str(), (folder.path() / "HARD").c_str()), 0);
  for (const char* output : {"lesson.src", "./lesson.src", "HARD"}) {
    const BinaryRun run = Run({"build", "lesson.src", "-o", output});
    EXPECT_EQ(run.exit_status, 1) << output;
    EXPECT_NE(run.standard_error.find("will not write " + std::string(output) + " over its own source"),
              std::string::npos)
        << run.standard_error;
    EXPECT_EQ(WholeFile(folder.path() / "lesson.src"), source) << output;
  }
  EXPECT_EQ(FilesIn(folder.path()), (std::vector<std::string>{"HARD", "lesson.src"}));
}

// Each input that is no regular file says what it is instead.
TEST_F(ToolOutputsTest, AnInputThatCannotBeReadSaysWhy) {
  std::filesystem::create_directory(folder.path() / "FOLDER");
  ASSERT_EQ(::mkfifo((folder.path() / "FIFO").c_str(), 0600), 0);
  std::filesystem::create_symlink("LOOP", folder.path() / "LOOP");
  const struct {
    const char* input;
    const char* why;
  } kCases[] = {{"FOLDER", "it is a folder, not a regular file"},
                {"FIFO", "it is not a regular file"},
                {"LOOP", "it is a loop of symbolic links"},
                {"MISSING", "No such file or directory"}};
  for (const auto& each : kCases) {
    const std::string expected = "cannot read " + std::string(each.input) + ": " + each.why;
    for (const std::vector<std::string>& command : std::vector<std::vector<std::string>>{
             {"build", each.input, "-o", "OUT"}, {"dump", each.input}, {"check", each.input}}) {
      const BinaryRun run = Run(command);
      EXPECT_EQ(run.exit_status, 2) << command[0] << " " << each.input;
      EXPECT_NE(run.standard_error.find(expected), std::string::npos) << command[0] << ": " << run.standard_error;
    }
  }
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "OUT"));
}

TEST_F(ToolOutputsTest, ABuildPastTheFileSizeLimitFailsAndLeavesNothing) {
  std::string source;
  // Twenty lines of 20 characters are 400 bytes of text alone, against a limit of 100, so the
  // write is sure to fail partway. The source itself is written by the test process, to which the
  // limit does not apply.
  for (int line = 0; line < 20; ++line) source += "|A LINE OF THE LESSON\n";
  folder.Write("lesson.src", source + ":ET\n");
  const BinaryRun run = Run({"build", "lesson.src", "-o", "BAA"}, FileSizeLimit(100));
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_NE(run.standard_error.find("cannot write BAA: File too large"), std::string::npos) << run.standard_error;
  EXPECT_EQ(FilesIn(folder.path()), (std::vector<std::string>{"lesson.src"}));
}

// An interrupt while the temporary file exists removes it before the
// program ends as the signal says.
TEST_F(ToolOutputsTest, AnInterruptedWriteLeavesNoTemporaryFile) {
  for (const int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
    const std::filesystem::path target = folder.path() / "BAA";
    // The child uses TemporaryBeside directly, so the signal comes exactly while the file exists.
    // Its exit codes name the step that failed: 3 could not create or write, 4 found no file, 5
    // outlived the signal. _exit keeps the child from running the fixture's clean-up and the tests
    // that follow.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      TemporaryBeside temporary(target);
      std::string error;
      if (!temporary.Created(error) || !temporary.Write("HALF A LESSON", error)) ::_exit(3);
      if (!std::filesystem::exists(temporary.path())) ::_exit(4);
      // A process ended by a signal runs no destructors, so the removal has to happen while the
      // signal is handled.
      std::raise(signal_number);
      ::_exit(5);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // Ending by the signal, rather than with an exit status, lets a calling shell see that the
    // program was interrupted.
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), signal_number);
    // The [0] is evaluated just when the assertion fails, and then the list is not empty.
    EXPECT_TRUE(FilesIn(folder.path()).empty()) << FilesIn(folder.path())[0];
  }
}

// The first picture, of an empty page, fits under the limit; the second, of
// a page full of text and lines, does not: the first goes too.
TEST_F(ToolOutputsTest, PagesOnAFullDiskLeavesNoPictureAndSaysSo) {
  std::vector<std::string_view> records = {":RA"};
  records.insert(records.end(), 20, "#@%&#@%&#@%&#@%&#@%&#@%&#@%&#@%&#@%&#@%&");
  records.insert(records.end(), {":SG000100000329000199", ":ET"});
  folder.Write("BAA", LessonBytes(records));
  // The limit holds for each file, not for their sum, so page 1 is complete when page 2 fails.
  BinaryRun run = Run({"pages", "BAA", "-o", "out"}, FileSizeLimit(4096));
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_NE(run.standard_error.find("out/page-002.png"), std::string::npos) << run.standard_error;
  // The listing would show folders too, so "out", made by this run, is gone as well.
  EXPECT_EQ(FilesIn(folder.path()), (std::vector<std::string>{"BAA"}));

  // A folder that was there before stays, with the file that is not the tool's; just the new
  // pictures go.
  std::filesystem::create_directory(folder.path() / "kept");
  folder.Write("kept/notes.txt", "MINE");
  run = Run({"pages", "BAA", "-o", "kept"}, FileSizeLimit(4096));
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_EQ(FilesIn(folder.path() / "kept"), (std::vector<std::string>{"kept/notes.txt"}));

  run = Run({"pages", "BAA", "-o", "whole"});
  EXPECT_EQ(run.exit_status, 0) << "without the limit both pictures are written";
  EXPECT_EQ(FilesIn(folder.path() / "whole"),
            (std::vector<std::string>{"whole/index.html", "whole/page-001.png", "whole/page-002.png"}));
}

TEST_F(ToolOutputsTest, AStandardOutputThatCannotBeWrittenGivesStatusOne) {
  folder.Write("BAD", LessonBytes({"TEXT", ":XY", ":ET"}));
  const std::vector<std::vector<std::string>> commands = {
      {"dump", "BAD"}, {"check", "BAD"}, {"pages", "BAD", "-o", "out"}, {"--help"}, {"--version"}};
  for (const auto& command : commands) {
    const BinaryRun run = Run(command, StandardOutputOnAFullDevice());
    EXPECT_EQ(run.exit_status, 1) << command[0];
    // Status 1 alone proves little for check, which gives it for ':XY' too; the message tells the
    // two causes apart.
    EXPECT_NE(run.standard_error.find("cannot write standard output"), std::string::npos)
        << command[0] << ": " << run.standard_error;
  }
}

TEST_F(ToolOutputsTest, VersionNamesTheTool) {
  const BinaryRun run = Run({"--version"});
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_TRUE(run.standard_output.starts_with("tessalum-lesson ")) << run.standard_output;
}

// A sparse file of NUL records: no end record, text all the way. Reading it
// whole took twice its size; a record at a time takes a few MiB (the
// figure includes the test process as it was forked).
TEST_F(ToolOutputsTest, CheckAndDumpReadAFileOfAnySizeInBoundedMemory) {
  // The bound is 256 MiB, half of the 512 MiB file that check reads, so reading that file whole
  // cannot pass.
  constexpr long kBoundKib = 256 * 1024;
  const struct {
    const char* command;
    std::uintmax_t size;
    int status;
  } kCases[] = {{"check", std::uintmax_t{512} << 20, 1}, {"dump", std::uintmax_t{96} << 20, 0}};
  for (const auto& each : kCases) {
    const std::filesystem::path big = folder.path() / "BIG";
    { std::ofstream create(big); }
    // Growing a file this way fills it with zeros, without the test writing half a gigabyte.
    std::filesystem::resize_file(big, each.size);
    const BinaryRun run = Run({each.command, "BIG"}, StandardOutputDiscarded());
    EXPECT_EQ(run.exit_status, each.status) << each.command << ": " << run.standard_error;
    EXPECT_LT(run.peak_resident_kib, kBoundKib) << each.command;
    std::filesystem::remove(big);
  }
}

}  // namespace
}  // namespace tessalum::authoring
