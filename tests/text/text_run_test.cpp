// Whole runs of `tessalum --text` with lines of keys on a pipe: the whole
// output against what the headless dumps of the same keys imply, taken wait
// by wait.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstddef>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/run_binary.h"
#include "tests/text/expected_text.h"

namespace tessalum {
namespace {

using testing::RunProgramBinaryWithInput;
using testing::TemporaryFolder;

using testing::ExpectedRun;
using testing::ExpectedText;
using testing::Joined;
using testing::Keys;

// One line of input each.
using KeyLines = std::vector<Keys>;

// No lines at all give empty input, so MainPageOnly runs the program on input that ends at once.
std::string InputOf(const KeyLines& lines) {
  std::string input;
  for (const Keys& line : lines) input += Joined(line) + '\n';
  return input;
}

// Drops the line breaks, since ExpectedText takes one flat list. The cases thus also check that
// grouping the same keys into lines leaves no trace in the output.
Keys AllKeys(const KeyLines& lines) {
  Keys keys;
  for (const Keys& line : lines) keys.insert(keys.end(), line.begin(), line.end());
  return keys;
}

// Goes through env so that TERM changes for the program alone. env replaces itself with the
// program, so the exit status is the program's own.
testing::BinaryRun RunText(const std::string& input, const std::filesystem::path& folder,
                           const std::string& term = "xterm-256color") {
  return RunProgramBinaryWithInput("/usr/bin/env", {"TERM=" + term, TESSALUM_BINARY, "--text"}, input, folder);
}

struct PipeCase {
  const char* name;
  KeyLines lines;
  // The last key ends the program, and `unread` follows it unread.
  bool program_ends = false;
  KeyLines unread = {};
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PipeCase. Without it a failure would show the struct's raw bytes.
void PrintTo(const PipeCase& c, std::ostream* out) { *out << c.name; }

class TextPipeTest : public ::testing::TestWithParam<PipeCase> {
 protected:
  void SetUp() override { testing::WriteTextCourse(folder_); }
  TemporaryFolder folder_;
};

// Only `lines` goes into the expected text, while the program is also sent `unread`, so output
// caused by a key after the end shows up as a difference.
TEST_P(TextPipeTest, WritesWhatTheHeadlessDumpsImplyWaitByWait) {
  const ExpectedRun expected = ExpectedText(AllKeys(GetParam().lines), folder_.path(), GetParam().program_ends);
  const testing::BinaryRun run = RunText(InputOf(GetParam().lines) + InputOf(GetParam().unread), folder_.path());
  EXPECT_EQ(run.standard_output, expected.output);
  EXPECT_EQ(run.exit_status, expected.exit_status);
  EXPECT_EQ(run.standard_error, expected.report);
  // Stands apart from the comparison above so that an escape character fails the test even if the
  // expected text holds one too.
  EXPECT_EQ(run.standard_output.find('\x1b'), std::string::npos) << "an escape sequence was written";
}

INSTANTIATE_TEST_SUITE_P(
    Runs, TextPipeTest,
    ::testing::Values(PipeCase{"MainPageOnly", {}},
                      PipeCase{"PageWithTextAndGrid", {{"B", "A"}, {"<Space>"}, {"<BSpace>"}}},
                      PipeCase{
                          "QuestionVerdictWrongAnswerOmission",
                          {{"B", "C"}, {"E"}, {"A"}, {"<Space>"}, {"O"}, {"<Space>"}, {"C"}, {"<Space>"}, {"<Space>"}}},
                      PipeCase{"BackReviewAndSummary",
                               {{"B", "B", "C", "<Space>", "<BSpace>"},
                                {"M", "B", "C"},
                                {"O", "<Space>", "B", "<Space>", "O", "<Space>", "<Space>"},
                                {"U", "A", "<Space>", "C", "<Space>"},
                                {"<Space>"}}},
                      PipeCase{"MissingLessonFile", {{"A", "B"}, {"<Space>"}}},
                      PipeCase{"ClosingAndFailureScreens",
                               {{"Q"}, {"y"}, {"Y"}, {"<Space>"}, {"X", "N"}, {"<Up>"}, {"Y"}},
                               true,
                               {{"<Space>"}}},
                      PipeCase{"SmallLetterTakenAsWritten", {{"b"}, {"B", "a", "A"}}},
                      PipeCase{"FaultInALesson", {{"A", "A"}}, true, {{"<Space>"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Every test gets a fixture object and a folder of its own, so a VAQ or BAA.figures written by one
// is not found by the next.
class TextRunTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::WriteTextCourse(folder_); }
  TemporaryFolder folder_;
};

TEST_F(TextRunTest, ALineWithAnUnknownKeyNameIsReportedAndSkipped) {
  const ExpectedRun expected = ExpectedText({"B", "A"}, folder_.path());
  // The A after the unknown name is a good key but is dropped with its line. Were it taken, the
  // program would get B, A, A instead of the B, A of the expected run.
  const testing::BinaryRun run = RunText("B\n<Nope> A\nA\n", folder_.path());
  EXPECT_EQ(run.standard_output, expected.output);
  EXPECT_EQ(run.standard_error, "tessalum: input line 2 skipped: unknown key name <Nope> in the key script\n");
  EXPECT_EQ(run.exit_status, 0);
}

TEST_F(TextRunTest, InputEndingInTheMiddleOfALessonEndsTheRunAfterItsLastWait) {
  // The last line has no newline of its own.
  const ExpectedRun expected = ExpectedText({"B", "C", "A"}, folder_.path());
  const testing::BinaryRun run = RunText("B\n\nC A", folder_.path());
  EXPECT_EQ(run.standard_output, expected.output);
  EXPECT_EQ(run.standard_error, "");
  EXPECT_EQ(run.exit_status, 0);
}

TEST_F(TextRunTest, F5WritesTheWholeScreenAgainAndThePlayerNeverSeesIt) {
  const std::string before = ExpectedText({"B", "A"}, folder_.path()).output;
  const std::string all = ExpectedText({"B", "A", "<Space>"}, folder_.path()).output;
  // `before` has to be the start of `all`: its length marks where the F5 screen goes in below, and
  // substr throws when the position lies past the end.
  ASSERT_TRUE(all.starts_with(before));
  const std::string whole = testing::ExpectedWholeScreen({"B", "A"}, folder_.path());
  EXPECT_NE(whole.find("[figure]\nY = X + 1\nP\nX\n"), std::string::npos) << whole;
  const testing::BinaryRun run = RunText("B A\n<F5>\n<Space>\n", folder_.path());
  // The keys given to ExpectedText hold no F5, so what follows the repeated screen must be the
  // text of a run in which F5 was not pressed.
  EXPECT_EQ(run.standard_output, before + "\n" + whole + all.substr(before.size()));
  EXPECT_EQ(run.exit_status, 0);
}

// A figure's description, kept beside the lesson file, is read after
// "[figure]" and before the labels, for its page only; a description file
// that is no regular file is not read.
TEST_F(TextRunTest, AFiguresDescriptionIsReadAfterTheFigureMark) {
  folder_.Write("BAA.figures", "3 A GRID WITH THE LINE Y = X + 1; P IS A POINT ON IT.\n9 NOT ON A FIGURE PAGE\n");
  const testing::BinaryRun run = RunText("B A\n<Space>\n", folder_.path());
  // One unbroken string, so finding it proves the order too: mark, description, labels.
  const std::string described = "[figure]\nA GRID WITH THE LINE Y = X + 1; P IS A POINT ON IT.\nY = X + 1\nP\nX\n";
  EXPECT_NE(run.standard_output.find(described), std::string::npos) << run.standard_output;
  EXPECT_EQ(run.standard_output.find("NOT ON A FIGURE PAGE"), std::string::npos) << run.standard_output;
  EXPECT_EQ(run.exit_status, 0);

  // The file is removed first, since a directory cannot be created under a name that a file holds.
  // The labels must then follow the mark directly.
  std::filesystem::remove(folder_.path() / "BAA.figures");
  std::filesystem::create_directory(folder_.path() / "BAA.figures");
  const testing::BinaryRun undescribed = RunText("B A\n", folder_.path());
  EXPECT_NE(undescribed.standard_output.find("[figure]\nY = X + 1\nP\nX\n"), std::string::npos)
      << undescribed.standard_output;
  EXPECT_EQ(undescribed.exit_status, 0);
}

TEST_F(TextRunTest, ADumbTerminalGetsTheSameLines) {
  const KeyLines lines = {{"B", "A"}, {"<Space>"}, {"M", "Q", "Y"}};
  const testing::BinaryRun dumb = RunText(InputOf(lines), folder_.path(), "dumb");
  EXPECT_EQ(dumb.standard_output, ExpectedText(AllKeys(lines), folder_.path()).output);
  EXPECT_EQ(dumb.exit_status, 0);
}

TEST_F(TextRunTest, TheMainProgramTakesOverTheOutputAndTheLinesLeft) {
  // cat copies what is left of the input, so LEFT FOR IT appears only if tessalum has not kept
  // that line in a buffer of its own when it hands over.
  folder_.Write("VAQ", "#!/bin/sh\necho MAIN PROGRAM; cat\n");
  std::filesystem::permissions(folder_.path() / "VAQ", std::filesystem::perms::owner_all);
  // Up to the closing screen; its key starts the main program.
  const ExpectedRun expected = ExpectedText({"Q", "Y"}, folder_.path());
  const testing::BinaryRun run = RunText("Q Y\n<Space>\nLEFT FOR IT\n", folder_.path());
  EXPECT_EQ(run.standard_output, expected.output + "MAIN PROGRAM\nLEFT FOR IT\n");
  EXPECT_EQ(run.exit_status, 0);
}

TEST_F(TextRunTest, TheMainProgramStartsWithTheSignalsIgnoredAsFound) {
  // A broken pipe is ignored while the program runs, so that the terminal is
  // given back, but not by the program that takes over.
  const std::string report_ignored = "grep '^SigIgn' /proc/$$/status\n";
  folder_.Write("VAQ", "#!/bin/sh\n" + report_ignored);
  std::filesystem::permissions(folder_.path() / "VAQ", std::filesystem::perms::owner_all);
  // Started without tessalum in between, this shell shows which signals are ignored to begin with.
  // An ignored signal stays ignored across exec, unlike a handled one, so tessalum has to undo its
  // own setting before VAQ starts.
  const std::string as_found =
      testing::RunProgramBinary("/bin/sh", {"-c", report_ignored}, folder_.path()).standard_output;
  // Guards the last check: ends_with is true for an empty string and would pass if grep had found
  // nothing.
  ASSERT_NE(as_found.find("SigIgn"), std::string::npos);
  const testing::BinaryRun run = RunText("Q Y <Space>\n", folder_.path());
  EXPECT_TRUE(run.standard_output.ends_with(as_found)) << run.standard_output;
}

TEST_F(TextRunTest, AnOutputThatCannotBeWrittenEndsTheRunWithStatus1) {
  const testing::BinaryRun run = testing::RunTessalum({"--text"}, folder_.path(), [] {
    // Writes to /dev/full fail with ENOSPC, whose message ends the expected report. dup2 puts the
    // device in the place of standard output.
    const int full = ::open("/dev/full", O_WRONLY);
    ::dup2(full, STDOUT_FILENO);
  });
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_EQ(run.standard_error, "tessalum: cannot write the screen: No space left on device\n");
}

}  // namespace
}  // namespace tessalum
