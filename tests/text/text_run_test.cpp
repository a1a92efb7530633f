// Whole runs of `tessalum --text` with lines of keys on a pipe: the whole
// output against what the headless dumps of the same keys imply, taken wait
// by wait. The headless run of the first N keys stops at the wait after them,
// so its dump is the screen of that wait.
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/run_binary.h"
#include "tests/support/scenario.h"

namespace tessalum {
namespace {

using testing::LessonBytes;
using testing::RunProgramBinaryWithInput;
using testing::TemporaryFolder;

// Each key one token of the --keys syntax.
using Keys = std::vector<std::string>;
// One line of input each.
using KeyLines = std::vector<Keys>;

constexpr char kBell = '\a';

// A page of text with a grid and a line on it; questions; a page to step
// back to; and a lesson with a fault. AB is missing.
void WriteCourse(const TemporaryFolder& folder) {
  folder.Write("BAA", LessonBytes({":SD", "FIND THE SLOPE OF THE LINE BELOW.", ":SG030100000150020180",
                                   ":SP020150120040200150200150", ":SH1332X", ":RA", "SECOND PAGE", ":ET"}));
  folder.Write("BBB", LessonBytes({":Q00", "A QUESTION", ":RCA", ":RA", "NEXT PAGE", ":ET"}));
  folder.Write("BCC", LessonBytes({":Q00", "WHICH NUMBER IS THE SLOPE?", "A. 1   B. 2   C. 3   D. 4   E. 5", ":RCB",
                                   ":Q00", "SECOND QUESTION", ":RCA", ":Q00", "THIRD QUESTION", ":RCC", ":ET"}));
  folder.Write("AA", LessonBytes({"BEFORE THE FAULT", ":ZZ"}));
}

std::string Joined(const Keys& keys) {
  std::string script;
  for (const std::string& key : keys) script += (script.empty() ? "" : " ") + key;
  return script;
}

std::string InputOf(const KeyLines& lines) {
  std::string input;
  for (const Keys& line : lines) input += Joined(line) + '\n';
  return input;
}

Keys AllKeys(const KeyLines& lines) {
  Keys keys;
  for (const Keys& line : lines) keys.insert(keys.end(), line.begin(), line.end());
  return keys;
}

struct HeadlessDump {
  std::vector<std::string> rows;  // 25 lines as dumped
  int bells = 0;
  int exit_status = 0;
  std::string report;  // standard error without the bell count
};

HeadlessDump DumpAfter(const Keys& keys, const std::filesystem::path& folder) {
  const testing::BinaryRun run = testing::RunTessalum({"--headless", "--keys=" + Joined(keys)}, folder);
  HeadlessDump dump;
  dump.exit_status = run.exit_status;
  std::size_t start = 0;
  for (std::size_t end; (end = run.standard_output.find('\n', start)) != std::string::npos; start = end + 1) {
    dump.rows.push_back(run.standard_output.substr(start, end - start));
  }
  const std::size_t count = run.standard_error.rfind("bells: ");
  dump.bells = std::stoi(run.standard_error.substr(count + 7));
  dump.report = run.standard_error.substr(0, count);
  return dump;
}

// A dumped row split into its text, where figure cells (braille patterns,
// U+2800 to U+28FF) are blanks, and its figure cells, where the rest are.
struct SplitRow {
  std::string text;
  std::string figure;
};

SplitRow Split(const std::string& row) {
  SplitRow split;
  for (std::size_t i = 0; i < row.size();) {
    std::size_t length = 1;
    while (i + length < row.size() && (static_cast<unsigned char>(row[i + length]) & 0xC0) == 0x80) ++length;
    const std::string character = row.substr(i, length);
    // U+2800 to U+28FF are E2 A0 80 to E2 A3 BF in UTF-8.
    const bool braille = length == 3 && character[0] == '\xE2' && (character[1] & 0xFC) == 0xA0;
    split.text += braille ? " " : character;
    split.figure += braille ? character : " ";
    i += length;
  }
  split.text.erase(split.text.find_last_not_of(' ') + 1);
  split.figure.erase(split.figure.find_last_not_of(' ') + 1);
  return split;
}

// What a screen reader is given, built up wait by wait from headless dumps.
class Transcript {
 public:
  // The bells rung up to this dump since the last one.
  void RingUpTo(const HeadlessDump& dump) {
    text_.append(static_cast<std::size_t>(dump.bells - bells_), kBell);
    bells_ = dump.bells;
  }

  void Wait(const HeadlessDump& dump) {
    EXPECT_EQ(dump.rows.size(), 25u);
    text_ += '\n';
    std::vector<std::string> figure;
    bool figure_shown = false;
    for (std::size_t row = 0; row < dump.rows.size(); ++row) {
      const SplitRow split = Split(dump.rows[row]);
      if (split.text != rows_[row] && !split.text.empty()) text_ += split.text + '\n';
      rows_[row] = split.text;
      figure.push_back(split.figure);
      figure_shown = figure_shown || !split.figure.empty();
    }
    if (figure != figure_ && figure_shown) text_ += "[figure]\n";
    figure_ = figure;
  }

  const std::string& text() const { return text_; }

 private:
  std::string text_;
  std::vector<std::string> rows_ = std::vector<std::string>(25);
  std::vector<std::string> figure_ = std::vector<std::string>(25);
  int bells_ = 0;
};

struct ExpectedRun {
  std::string output;
  int exit_status = 0;
  std::string report;
};

// What `tessalum --text` should write for `keys`. Every key but the last is
// read at a wait; after the last the program waits once more and finds the
// input ended, unless `program_ends` (it returned to the operating system
// or failed) without a further wait.
ExpectedRun Expected(const Keys& keys, const std::filesystem::path& folder, bool program_ends = false) {
  Transcript transcript;
  HeadlessDump dump;
  for (std::size_t count = 0; count <= keys.size(); ++count) {
    dump = DumpAfter(Keys(keys.begin(), keys.begin() + static_cast<std::ptrdiff_t>(count)), folder);
    transcript.RingUpTo(dump);
    if (count < keys.size() || !program_ends) transcript.Wait(dump);
  }
  return {transcript.text(), dump.exit_status, dump.report};
}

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

void PrintTo(const PipeCase& c, std::ostream* out) { *out << c.name; }

class TextPipeTest : public ::testing::TestWithParam<PipeCase> {
 protected:
  void SetUp() override { WriteCourse(folder_); }
  TemporaryFolder folder_;
};

TEST_P(TextPipeTest, WritesWhatTheHeadlessDumpsImplyWaitByWait) {
  const ExpectedRun expected = Expected(AllKeys(GetParam().lines), folder_.path(), GetParam().program_ends);
  const testing::BinaryRun run = RunText(InputOf(GetParam().lines) + InputOf(GetParam().unread), folder_.path());
  EXPECT_EQ(run.standard_output, expected.output);
  EXPECT_EQ(run.exit_status, expected.exit_status);
  EXPECT_EQ(run.standard_error, expected.report);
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

class TextRunTest : public ::testing::Test {
 protected:
  void SetUp() override { WriteCourse(folder_); }
  TemporaryFolder folder_;
};

TEST_F(TextRunTest, ALineWithAnUnknownKeyNameIsReportedAndSkipped) {
  const ExpectedRun expected = Expected({"B", "A"}, folder_.path());
  const testing::BinaryRun run = RunText("B\n<Nope> A\nA\n", folder_.path());
  EXPECT_EQ(run.standard_output, expected.output);
  EXPECT_EQ(run.standard_error, "tessalum: input line 2 skipped: unknown key name <Nope> in the key script\n");
  EXPECT_EQ(run.exit_status, 0);
}

TEST_F(TextRunTest, InputEndingInTheMiddleOfALessonEndsTheRunAfterItsLastWait) {
  // The last line has no newline of its own.
  const ExpectedRun expected = Expected({"B", "C", "A"}, folder_.path());
  const testing::BinaryRun run = RunText("B\n\nC A", folder_.path());
  EXPECT_EQ(run.standard_output, expected.output);
  EXPECT_EQ(run.standard_error, "");
  EXPECT_EQ(run.exit_status, 0);
}

TEST_F(TextRunTest, ADumbTerminalGetsTheSameLines) {
  const KeyLines lines = {{"B", "A"}, {"<Space>"}, {"M", "Q", "Y"}};
  const testing::BinaryRun dumb = RunText(InputOf(lines), folder_.path(), "dumb");
  EXPECT_EQ(dumb.standard_output, Expected(AllKeys(lines), folder_.path()).output);
  EXPECT_EQ(dumb.exit_status, 0);
}

TEST_F(TextRunTest, TheMainProgramTakesOverTheOutputAndTheLinesLeft) {
  folder_.Write("VAQ", "#!/bin/sh\necho MAIN PROGRAM; cat\n");
  std::filesystem::permissions(folder_.path() / "VAQ", std::filesystem::perms::owner_all);
  // Up to the closing screen; its key starts the main program.
  const ExpectedRun expected = Expected({"Q", "Y"}, folder_.path());
  const testing::BinaryRun run = RunText("Q Y\n<Space>\nLEFT FOR IT\n", folder_.path());
  EXPECT_EQ(run.standard_output, expected.output + "MAIN PROGRAM\nLEFT FOR IT\n");
  EXPECT_EQ(run.exit_status, 0);
}

}  // namespace
}  // namespace tessalum
