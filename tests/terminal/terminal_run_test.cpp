// Whole runs of `tessalum --terminal` in a tmux pane: what the pane shows
// against the headless dump of the same keys, and the terminal handed back
// unchanged on every way out.
#include <gtest/gtest.h>
#include <sys/types.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/run_binary.h"
#include "tests/support/scenario.h"
#include "tests/terminal/tmux_pane.h"

namespace tessalum {
namespace {

using testing::LessonBytes;
using testing::PollUntil;
using testing::TmuxPane;
using testing::TrimmedLines;

using Lines = std::vector<std::string>;

// Whether the pane's lines hold `text` anywhere.
std::function<bool(const Lines&)> Shows(const std::string& text) {
  return [text](const Lines& lines) {
    std::string joined;
    for (const std::string& line : lines) joined += line;
    return joined.find(text) != std::string::npos;
  };
}

// A page of text with a figure, a question, and a lesson with a fault.
void WriteCourse(const testing::TemporaryFolder& folder) {
  folder.Write("BAA", LessonBytes({":SD", "FIND THE SLOPE OF THE LINE BELOW.", ":SG030100000150020180",
                                   ":SP020150120040200150200150", ":SH1332X", ":RA", "SECOND PAGE", ":ET"}));
  folder.Write("BCC",
               LessonBytes({":Q00", "WHICH NUMBER IS THE SLOPE?", "A. 1   B. 2   C. 3   D. 4   E. 5", ":RCB", ":ET"}));
  folder.Write("AA", LessonBytes({"BEFORE THE FAULT", ":ZZ"}));
}

class TerminalRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tmux_ = testing::FindOnPath("tmux");
    if (!tmux_) GTEST_SKIP() << "tmux is not installed";
    WriteCourse(folder_);
  }

  // Starts the program in a pane of its own, from a shell that notes the
  // terminal's settings before and after it and its exit status.
  void StartProgram(int rows = 25, int columns = 80) {
    pane_ = std::make_unique<TmuxPane>(*tmux_, folder_.path(), rows, columns);
    pane_->TypeLine("stty -g > before; sh -c 'echo $$ > pid; exec \"$0\" --terminal' '" TESSALUM_BINARY
                    "'; echo $? > status; stty -g > after");
  }

  // The file's content once its last line is complete.
  std::string AwaitFile(const std::string& name) { return testing::AwaitCompleteFile(folder_.path() / name); }

  int AwaitExitStatus() { return std::stoi(AwaitFile("status")); }
  pid_t ProgramPid() { return static_cast<pid_t>(std::stol(AwaitFile("pid"))); }

  Lines HeadlessScreen(const std::string& keys) {
    return TrimmedLines(testing::RunTessalum({"--headless", "--keys=" + keys}, folder_.path()).standard_output);
  }

  // Waits until the pane shows what the headless run of `keys` shows.
  void ExpectPaneShows(const std::string& keys) { ExpectPaneShows(HeadlessScreen(keys), keys); }

  void ExpectPaneShows(const Lines& expected, const std::string& keys) {
    ASSERT_EQ(expected.size(), 25u);
    const Lines shown = pane_->CaptureWhen([&](const Lines& lines) { return Prefix(lines) == expected; });
    EXPECT_EQ(Prefix(shown), expected) << "after " << keys;
  }

  // The top 25 rows of the pane, 80 columns of each.
  static Lines Prefix(Lines lines) {
    lines.resize(25);
    for (std::string& line : lines) line = Columns80(line);
    return lines;
  }

  static std::string Columns80(const std::string& line) {
    std::size_t end = 0;
    for (int column = 0; column < 80 && end < line.size(); ++column) {
      do ++end;
      while (end < line.size() && (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80);
    }
    std::string cut = line.substr(0, end);
    cut.erase(cut.find_last_not_of(' ') + 1);
    return cut;
  }

  // The main screen again, the cursor shown, the keypad in its normal mode.
  void ExpectScreenModesRestored() {
    EXPECT_EQ(pane_->Format("#{alternate_on} #{cursor_flag} #{keypad_cursor_flag} #{keypad_flag}"), "0 1 0 0");
  }

  void ExpectTerminalRestored() {
    const std::string before = AwaitFile("before");
    EXPECT_EQ(AwaitFile("after"), before);
    ExpectScreenModesRestored();
  }

  char ProgramState() { return testing::ProcessState(ProgramPid()); }

  std::optional<std::filesystem::path> tmux_;
  testing::TemporaryFolder folder_;
  std::unique_ptr<TmuxPane> pane_;
};

struct ScreenCase {
  const char* name;
  std::vector<std::string> typed;  // tmux key names
  const char* headless_keys;
};

void PrintTo(const ScreenCase& c, std::ostream* out) { *out << c.name; }

class TerminalScreenTest : public TerminalRunTest, public ::testing::WithParamInterface<ScreenCase> {};

// Letters are typed without Shift, as the student would with Caps Lock on:
// the front-end makes capitals of them.
TEST_P(TerminalScreenTest, PaneMatchesTheHeadlessDump) {
  StartProgram();
  ExpectPaneShows("");
  pane_->SendKeys(GetParam().typed);
  ExpectPaneShows(GetParam().headless_keys);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, TerminalScreenTest,
    ::testing::Values(ScreenCase{"MainPage", {}, ""}, ScreenCase{"ShiftedLetterIsRefused", {"B", "a"}, "bA"},
                      ScreenCase{"PageWithFigure", {"b", "a"}, "BA"},
                      ScreenCase{"BackspaceStepsBack", {"b", "a", "Space", "BSpace"}, "BA <Space> <BSpace>"},
                      ScreenCase{"Verdict", {"b", "c", "a"}, "BCA"}, ScreenCase{"ClosingScreen", {"q", "y"}, "QY"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TerminalRunTest, QuitWithoutMainProgramThenBackToTheSystem) {
  StartProgram();
  ExpectPaneShows("");
  pane_->SendKeys({"q", "y", "Space"});
  ExpectPaneShows("QY <Space>");
  pane_->SendKeys({"y"});
  EXPECT_EQ(AwaitExitStatus(), 0);
  ExpectTerminalRestored();
}

TEST_F(TerminalRunTest, HandOffGivesTheMainProgramTheTerminalAsFound) {
  folder_.Write("VAQ", "#!/bin/sh\nstty -g > vaq\n");
  std::filesystem::permissions(folder_.path() / "VAQ", std::filesystem::perms::owner_all);
  StartProgram();
  ExpectPaneShows("");
  pane_->SendKeys({"q", "y", "Space"});
  EXPECT_EQ(AwaitExitStatus(), 0);
  EXPECT_EQ(AwaitFile("vaq"), AwaitFile("before"));
  ExpectTerminalRestored();
}

TEST_F(TerminalRunTest, AMainProgramThatFailsToStartBringsTheFailureScreenBack) {
  // The same screen as when there is no main program at all.
  const Lines failure_screen = HeadlessScreen("QY <Space>");
  folder_.Write("VAQ", "neither a script nor a program\n");
  std::filesystem::permissions(folder_.path() / "VAQ", std::filesystem::perms::owner_all);
  StartProgram();
  ExpectPaneShows("");
  pane_->SendKeys({"q", "y", "Space"});
  ExpectPaneShows(failure_screen, "QY <Space>");
  pane_->SendKeys({"n"});
  ExpectPaneShows("QY");
  pane_->SendKeys({"Space"});
  ExpectPaneShows(failure_screen, "QY <Space> N <Space>");
  pane_->SendKeys({"y"});
  EXPECT_EQ(AwaitExitStatus(), 0);
  ExpectTerminalRestored();
}

TEST_F(TerminalRunTest, FatalLessonRestoresBeforeReporting) {
  StartProgram();
  ExpectPaneShows("");
  pane_->SendKeys({"a", "a"});
  EXPECT_EQ(AwaitExitStatus(), 1);
  ExpectTerminalRestored();
  // Written after the terminal was handed back, the report stays on the
  // shell's screen.
  const Lines shown = pane_->CaptureWhen([](const Lines& lines) {
    for (const std::string& line : lines) {
      if (line == "tessalum: AA: record 2: unrecognised command ':ZZ'") return true;
    }
    return false;
  });
  EXPECT_NE(std::find(shown.begin(), shown.end(), "tessalum: AA: record 2: unrecognised command ':ZZ'"), shown.end());
}

struct SignalCase {
  const char* name;
  int signal_number;
  std::optional<std::string> typed;  // the key that raises it; otherwise it is sent
};

void PrintTo(const SignalCase& c, std::ostream* out) { *out << c.name; }

class TerminalSignalTest : public TerminalRunTest, public ::testing::WithParamInterface<SignalCase> {};

TEST_P(TerminalSignalTest, EndsWithStatus128PlusTheSignalAndTheTerminalRestored) {
  StartProgram();
  pane_->SendKeys({"b"});
  ExpectPaneShows("B");
  if (GetParam().typed) {
    pane_->SendKeys({*GetParam().typed});
  } else {
    ::kill(ProgramPid(), GetParam().signal_number);
  }
  EXPECT_EQ(AwaitExitStatus(), 128 + GetParam().signal_number);
  ExpectTerminalRestored();
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminalSignalTest,
                         ::testing::Values(SignalCase{"CtrlC", SIGINT, "C-c"},
                                           SignalCase{"CtrlBackslash", SIGQUIT, "C-\\"},
                                           SignalCase{"Term", SIGTERM, std::nullopt},
                                           SignalCase{"Hangup", SIGHUP, std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TerminalRunTest, CtrlZSuspendsWithTheTerminalRestoredAndResumesRedrawn) {
  StartProgram();
  pane_->SendKeys({"b", "a"});
  ExpectPaneShows("BA");
  pane_->SendKeys({"C-z"});
  ASSERT_TRUE(PollUntil([&] { return ProgramState() == 'T'; })) << "not stopped";
  ExpectScreenModesRestored();
  pane_->TypeLine("stty -g > suspended");
  EXPECT_EQ(AwaitFile("suspended"), AwaitFile("before"));
  pane_->TypeLine("fg");
  ExpectPaneShows("BA");
  pane_->SendKeys({"Space"});
  ExpectPaneShows("BA <Space>");
}

// On 24 rows the rule of asterisks in row 23 is left out, rows 24 and 25
// moving up.
TEST_F(TerminalRunTest, A24RowTerminalPlaysWithoutTheRuleRow) {
  StartProgram(24, 80);
  for (const std::string& keys : {std::string(""), std::string("BA")}) {
    Lines expected = HeadlessScreen(keys);
    ASSERT_EQ(expected[22].find_first_not_of('*'), std::string::npos) << "row 23 is the rule";
    expected.erase(expected.begin() + 22);
    expected.push_back("");
    if (!keys.empty()) pane_->SendKeys({"b", "a"});
    const Lines shown = pane_->CaptureWhen([&](const Lines& lines) { return Prefix(lines) == expected; });
    EXPECT_EQ(Prefix(shown), expected) << "after " << keys;
  }
}

TEST_F(TerminalRunTest, SmallTerminalShowsANoticeAndDropsTheKeysTyped) {
  StartProgram(23, 80);
  const Lines notice = pane_->CaptureWhen(
      [](const Lines& lines) { return !lines.empty() && lines[0].find("80 by 25") != std::string::npos; });
  ASSERT_FALSE(notice.empty());
  EXPECT_NE(notice[0].find("80 by 25"), std::string::npos);
  pane_->SendKeys({"b", "a"});
  pane_->Resize(25, 80);
  ExpectPaneShows("");
  pane_->SendKeys({"b", "a"});
  ExpectPaneShows("BA");
  // A larger terminal shows the grid at its top left.
  pane_->Resize(30, 100);
  pane_->SendKeys({"Space"});
  ExpectPaneShows("BA <Space>");
}

// The line that says a saved place was dropped comes once the terminal is
// the shell's again: written before the screen was taken, it would be drawn
// over at once where the terminal has no second screen to switch to.
TEST_F(TerminalRunTest, ADroppedPlaceIsToldAfterTheTerminalIsRestored) {
  folder_.Write("progress", "tessalum progress 1 0123456789abcdef B\n");
  pane_ = std::make_unique<TmuxPane>(*tmux_, folder_.path(), 25, 80);
  pane_->TypeLine("TERM=linux '" TESSALUM_BINARY "' --terminal --progress=progress; echo $? > status");
  ASSERT_TRUE(Shows("SELECT ONE OF THE ABOVE")(pane_->CaptureWhen(Shows("SELECT ONE OF THE ABOVE"))));
  pane_->SendKeys({"q", "y", "Space"});
  ASSERT_TRUE(Shows("COMMAND LEVEL Y/N")(pane_->CaptureWhen(Shows("COMMAND LEVEL Y/N"))));
  pane_->SendKeys({"y"});
  EXPECT_EQ(AwaitExitStatus(), 0);
  const std::string notice = "progress: the saved progress was made on other lesson files";
  EXPECT_TRUE(Shows(notice)(pane_->CaptureWhen(Shows(notice))));
}

// --results and --name reach the terminal module across its boundary: the
// exercises' score writes the file there too.
TEST_F(TerminalRunTest, TheExercisesScoreWritesTheResultsFile) {
  pane_ = std::make_unique<TmuxPane>(*tmux_, folder_.path(), 25, 80);
  pane_->TypeLine("TERM=linux '" TESSALUM_BINARY "' --terminal --results=ann.results --name=Ann; echo $? > status");
  ASSERT_TRUE(Shows("SELECT ONE OF THE ABOVE")(pane_->CaptureWhen(Shows("SELECT ONE OF THE ABOVE"))));
  pane_->SendKeys({"b", "c", "a", "Space", "Space"});
  const std::string results = AwaitFile("ann.results");
  EXPECT_NE(results.find("\nname Ann\n"), std::string::npos) << results;
  EXPECT_NE(results.find("\nanswer BCC 1 A B\nscore 0 1 0\n"), std::string::npos) << results;
}

}  // namespace
}  // namespace tessalum
