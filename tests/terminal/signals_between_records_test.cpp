// Signals that come while a long stretch of lesson records is read, with no
// wait for a key in it: those that end the run end it at once, and a resize
// waits for the page to be whole before anything is drawn.
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "tests/support/run_binary.h"
#include "tests/support/scenario.h"
#include "tests/terminal/fake_terminal.h"
#include "tests/terminal/tmux_pane.h"

namespace tessalum {
namespace {

using testing::FakeTerminal;
using testing::PollUntil;

// Enough coordinate grids to keep the player reading for a good part of a
// second on a fast machine.
constexpr int kGrids = 100000;

// Page 1 waits; page 2 writes HALF MADE, reads the grids, then writes ALL
// DONE over it and waits. No two of the texts share a column's character, so
// that the terminal is sent each of them whole.
void WriteLongLesson(const testing::TemporaryFolder& folder) {
  std::ofstream lesson(folder.path() / "BAA", std::ios::binary);
  lesson << testing::LessonBytes({"FIRST PAGE", ":RA", ":SB", "HALF MADE"});
  const std::string grid = testing::LessonBytes({":SG030100000150020180"});
  for (int i = 0; i < kGrids; ++i) lesson << grid;
  lesson << testing::LessonBytes({":SB", "ALL DONE", ":RA", ":ET"});
}

char ProcessState(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  const std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const std::size_t name_end = text.rfind(')');
  return name_end == std::string::npos || name_end + 2 >= text.size() ? '?' : text[name_end + 2];
}

class SignalsBetweenRecordsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteLongLesson(folder_);
    terminal_ =
        std::make_unique<FakeTerminal>(TESSALUM_BINARY, std::vector<std::string>{"--terminal"}, folder_.path(), 25, 80);
    terminal_->Type("ba");
    ASSERT_TRUE(terminal_->AwaitOutput("FIRST PAGE"));
    ASSERT_TRUE(terminal_->AwaitOutput("PRESS SPACE BAR TO CONTINUE"));
    page_two_ = terminal_->output().size();
    terminal_->Type(" ");
    // Running, not waiting: the grids are being read.
    ASSERT_TRUE(PollUntil([&] { return ProcessState(terminal_->pid()) == 'R'; })) << "never busy";
  }

  testing::TemporaryFolder folder_;
  std::unique_ptr<FakeTerminal> terminal_;
  std::size_t page_two_ = 0;  // where the output of page 2 begins
};

TEST_F(SignalsBetweenRecordsTest, AnInterruptEndsTheRunBeforeThePageIsWhole) {
  ::kill(terminal_->pid(), SIGINT);
  EXPECT_EQ(terminal_->AwaitExit(), 128 + SIGINT);
  EXPECT_EQ(terminal_->output().find("ALL DONE", page_two_), std::string::npos) << "ended at the next wait";
}

TEST_F(SignalsBetweenRecordsTest, AResizeDrawsNothingUntilThePageIsWhole) {
  terminal_->Resize(30, 100);
  ASSERT_TRUE(terminal_->AwaitOutput("ALL DONE", page_two_));
  EXPECT_EQ(terminal_->output().find("HALF MADE", page_two_), std::string::npos) << "a half-made page was drawn";
  ::kill(terminal_->pid(), SIGTERM);
  EXPECT_EQ(terminal_->AwaitExit(), 128 + SIGTERM);
}

}  // namespace
}  // namespace tessalum
