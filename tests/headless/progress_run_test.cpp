// `tessalum --progress=FILE` as a student's runs use it, headless: runs that
// continue one another, a file that is not a progress file (left as it is,
// status 1), lesson files changed between runs, and no file without the
// option.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/run_binary.h"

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
  // The reference plays both key scripts in a single run, so equal output means that the resumed
  // run lost nothing of the first one's state.
  const BinaryRun in_one_sitting = Play(first + " " + second, false);
  ASSERT_EQ(resumed.exit_status, 0) << resumed.standard_error;
  EXPECT_EQ(resumed.standard_output, in_one_sitting.standard_output);
  // An exact match: resuming adds no message of its own to standard error.
  EXPECT_EQ(resumed.standard_error, "bells: 0\n");
  EXPECT_NE(resumed.standard_output.find("4. (EXPONENTS)"), std::string::npos) << resumed.standard_output;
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
  // The stream is a temporary, so the longer lesson is flushed and closed before the next run
  // reads it.
  std::ofstream(course.path() / "AB", std::ios::app) << "one more record                         ";
  const BinaryRun changed = Play("B");
  EXPECT_EQ(changed.exit_status, 0);
  EXPECT_EQ(changed.standard_error, "tessalum: " + progress.string() +
                                        " was saved on other lesson files; starting at the main menu\nbells: 0\n");
  EXPECT_EQ(changed.standard_output, Play("B", false).standard_output);
  // Dropping the old progress does not turn saving off: the file now holds the attempt that began
  // with B.
  EXPECT_TRUE(testing::WholeFile(progress).ends_with(" B\n"))
      << "the new attempt is kept: " << testing::WholeFile(progress);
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
