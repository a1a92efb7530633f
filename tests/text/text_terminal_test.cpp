// Raw sessions of `tessalum --text` at a real terminal, a tmux pane: keys
// typed one by one without Enter, and the terminal's settings handed back
// unchanged on every way out.
#include <gtest/gtest.h>
#include <sys/types.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/run_binary.h"
#include "tests/terminal/tmux_pane.h"
#include "tests/text/expected_text.h"

namespace tessalum {
namespace {

using testing::PollUntil;
using testing::TmuxPane;

using Lines = std::vector<std::string>;

class TextTerminalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tmux_ = testing::FindOnPath("tmux");
    if (!tmux_) GTEST_SKIP() << "tmux is not installed";
    testing::WriteTextCourse(folder_);
  }

  // Starts the program in a pane of its own, from a shell that notes the
  // terminal's settings before and after it and its exit status. `output`
  // redirects what it writes, which otherwise the pane shows.
  void StartProgram(const std::string& output = "") {
    pane_ = std::make_unique<TmuxPane>(*tmux_, folder_.path(), 25, 80);
    pane_->TypeLine("stty -g > before; sh -c 'echo $$ > pid; exec \"$0\" --text " + output +
                    "' '" TESSALUM_BINARY "'; echo $? > status; stty -g > after");
  }

  std::string ReadFile(const std::string& name) { return testing::WholeFile(folder_.path() / name); }

  // The file's content once its last line is complete.
  std::string AwaitFile(const std::string& name) { return testing::AwaitCompleteFile(folder_.path() / name); }

  int AwaitExitStatus() { return std::stoi(AwaitFile("status")); }
  pid_t ProgramPid() { return static_cast<pid_t>(std::stol(AwaitFile("pid"))); }

  // Waits until the pane shows a line that holds `text`.
  bool AwaitLineWith(const std::string& text) {
    const Lines shown = pane_->CaptureWhen([&](const Lines& lines) { return HasLineWith(lines, text); });
    return HasLineWith(shown, text);
  }

  static bool HasLineWith(const Lines& lines, const std::string& text) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
  }

  char ProgramState() { return testing::ProcessState(ProgramPid()); }

  // Keys are read as they are typed, and not echoed.
  bool PaneIsRaw() {
    const std::string settings = PaneSettings();
    return settings.find("-icanon") != std::string::npos && settings.find(" echo ") == std::string::npos;
  }

  // The pane's terminal settings, as another process sees them.
  std::string PaneSettings() {
    return testing::RunProgramBinary("/bin/stty", {"-F", pane_->Format("#{pane_tty}"), "-a"}).standard_output;
  }

  void ExpectTerminalRestored() { EXPECT_EQ(AwaitFile("after"), AwaitFile("before")); }

  std::optional<std::filesystem::path> tmux_;
  testing::TemporaryFolder folder_;
  std::unique_ptr<TmuxPane> pane_;
};

// Letters are typed without Shift, as the student would with Caps Lock on,
// and arrive as capitals; the Up key sends an escape sequence and is one key,
// which the menu refuses with the bell.
TEST_F(TextTerminalTest, TypedKeysAreReadOneByOneAndTheLinesAreWhatTheHeadlessDumpsImply) {
  StartProgram("> transcript");
  ASSERT_TRUE(PollUntil([&] { return !ReadFile("transcript").empty(); })) << "nothing written";
  EXPECT_TRUE(PaneIsRaw()) << PaneSettings();
  pane_->SendKeys({"b", "a", "Space", "BSpace", "m", "Up", "a", "A", "q", "y"});
  pane_->SendKeys({"Space"});
  pane_->SendKeys({"y"});
  EXPECT_EQ(AwaitExitStatus(), 0);
  const testing::Keys keys = {"B", "A", "<Space>", "<BSpace>", "M", "<Up>", "A", "a", "Q", "Y", "<Space>", "Y"};
  EXPECT_EQ(ReadFile("transcript"), testing::ExpectedText(keys, folder_.path(), true).output);
  ExpectTerminalRestored();
}

TEST_F(TextTerminalTest, TheLinesAreShownAtTheTerminalAndQuitGivesItBack) {
  StartProgram();
  ASSERT_TRUE(AwaitLineWith("SELECT ONE OF THE ABOVE"));
  pane_->SendKeys({"q", "y"});
  ASSERT_TRUE(AwaitLineWith("insert the disk and press any key"));
  pane_->SendKeys({"Space"});
  ASSERT_TRUE(AwaitLineWith("DO YOU WISH TO GO BACK TO COMMAND LEVEL Y/N"));
  pane_->SendKeys({"y"});
  EXPECT_EQ(AwaitExitStatus(), 0);
  ExpectTerminalRestored();
}

TEST_F(TextTerminalTest, HandOffGivesTheMainProgramTheTerminalAsFound) {
  folder_.Write("VAQ", "#!/bin/sh\nstty -g > vaq\n");
  std::filesystem::permissions(folder_.path() / "VAQ", std::filesystem::perms::owner_all);
  StartProgram();
  ASSERT_TRUE(AwaitLineWith("SELECT ONE OF THE ABOVE"));
  pane_->SendKeys({"q", "y", "Space"});
  EXPECT_EQ(AwaitExitStatus(), 0);
  EXPECT_EQ(AwaitFile("vaq"), AwaitFile("before"));
  ExpectTerminalRestored();
}

TEST_F(TextTerminalTest, CtrlCEndsWithStatus130AndTheTerminalRestored) {
  StartProgram();
  pane_->SendKeys({"b"});
  ASSERT_TRUE(AwaitLineWith("Detail Menu"));
  pane_->SendKeys({"C-c"});
  EXPECT_EQ(AwaitExitStatus(), 128 + SIGINT);
  ExpectTerminalRestored();
}

TEST_F(TextTerminalTest, SigintFromOutsideEndsWithTheTerminalRestored) {
  StartProgram();
  ASSERT_TRUE(AwaitLineWith("SELECT ONE OF THE ABOVE"));
  ::kill(ProgramPid(), SIGINT);
  EXPECT_EQ(AwaitExitStatus(), 128 + SIGINT);
  ExpectTerminalRestored();
}

TEST_F(TextTerminalTest, CtrlZSuspendsWithTheTerminalRestoredAndResumesRaw) {
  StartProgram();
  ASSERT_TRUE(AwaitLineWith("SELECT ONE OF THE ABOVE"));
  pane_->SendKeys({"C-z"});
  ASSERT_TRUE(PollUntil([&] { return ProgramState() == 'T'; })) << "not stopped";
  pane_->TypeLine("stty -g > suspended");
  EXPECT_EQ(AwaitFile("suspended"), AwaitFile("before"));
  pane_->TypeLine("fg");
  ASSERT_TRUE(PollUntil([&] { return ProgramState() != 'T' && PaneIsRaw(); })) << "not resumed";
  // The shell has taken the stop for the end of its job: keys reach the
  // program again, which shows them.
  pane_->SendKeys({"b"});
  EXPECT_TRUE(AwaitLineWith("Detail Menu"));
}

}  // namespace
}  // namespace tessalum
