// Failures that no part of the program can go on from, met in a terminal:
// each ends the run with status 1 and a one-line report written after the
// terminal was handed back.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "tests/support/memory_exhaustion.h"
#include "tests/support/run_binary.h"
#include "tests/support/scenario.h"
#include "tests/terminal/fake_terminal.h"

namespace tessalum {
namespace {

using testing::FakeTerminal;

// xterm's full-screen mode, entered and left.
constexpr std::string_view kEnterFullScreen = "\x1b[?1049h";
constexpr std::string_view kLeaveFullScreen = "\x1b[?1049l";

// More allocations than the run below makes.
constexpr long kMostAllocations = 20000;

class TerminalFailuresTest : public ::testing::Test {
 protected:
  void SetUp() override { folder_.Write("BAA", testing::LessonBytes({"A PAGE", ":RA", "ANOTHER PAGE", ":ET"})); }

  std::unique_ptr<FakeTerminal> Start(const testing::ChildSetUp& set_up) {
    return std::make_unique<FakeTerminal>(TESSALUM_BINARY, std::vector<std::string>{"--terminal"}, folder_.path(), 25,
                                          80, 2, std::vector<std::string>{}, set_up);
  }

  // The report came after the terminal left full-screen mode, if it entered it.
  static void ExpectReportedAfterRestoring(const std::string& output, const std::string& report) {
    const std::size_t reported = output.rfind(report);
    ASSERT_NE(reported, std::string::npos) << output;
    // The terminal's line discipline ends the line with a carriage return;
    // keys typed after the program gave the terminal back are echoed after it.
    EXPECT_TRUE(output.substr(reported).starts_with(report + "\r\n")) << output.substr(reported);
    const std::size_t entered = output.rfind(kEnterFullScreen);
    if (entered == std::string::npos) return;
    const std::size_t left = output.find(kLeaveFullScreen, entered);
    EXPECT_NE(left, std::string::npos) << "full-screen mode was not left";
    EXPECT_LT(left, reported);
  }

  testing::TemporaryFolder folder_;
};

TEST_F(TerminalFailuresTest, TooFewFileDescriptorsForTheSignalPipe) {
  if (testing::BuiltWithSanitizers()) GTEST_SKIP() << "the sanitizers' checks need file descriptors of their own";
  // As `ulimit -n 4` in a shell that holds nothing open but the terminal.
  const auto terminal = Start([] {
    ::closefrom(3);
    const rlimit limit{4, 4};
    ::setrlimit(RLIMIT_NOFILE, &limit);
  });
  EXPECT_EQ(terminal->AwaitExit(), 1);
  ExpectReportedAfterRestoring(terminal->output(), "tessalum: cannot create the signal pipe: Too many open files");
}

// `dumb` knows no cursor movement: the screen would be drawn on one line.
TEST_F(TerminalFailuresTest, TerminalsThatCannotMoveTheCursorAreRefusedWithTheTextFrontEndNamed) {
  struct Case {
    std::string term;
    std::string report;
  };
  const Case cases[] = {
      {"dumb",
       "tessalum: cannot drive a terminal of type dumb, which cannot move its cursor; play with --text instead"},
      {"no-such-terminal",
       "tessalum: cannot drive a terminal of type no-such-terminal, which cannot move its cursor; "
       "play with --text instead"},
  };
  for (const Case& c : cases) {
    FakeTerminal terminal(TESSALUM_BINARY, {"--terminal"}, folder_.path(), 25, 80, 2, {"TERM=" + c.term});
    EXPECT_EQ(terminal.AwaitExit(), 1) << c.term;
    EXPECT_EQ(terminal.output(), c.report + "\r\n") << "nothing drawn or asked before the report";
  }
}

// Runs out of memory at one allocation after another of a whole run: start-up, a
// page played, the closing screen and the way out.
TEST_F(TerminalFailuresTest, MemoryRunningOutEndsTheRunWithTheTerminalRestored) {
  if (testing::BuiltWithSanitizers()) GTEST_SKIP() << "the sanitizers keep operator new to themselves";
  // Every third allocation: each run waits out the terminal's unanswered questions.
  constexpr long kStride = 3;
  for (long allocations = 0;; allocations += kStride) {
    ASSERT_LT(allocations, kMostAllocations) << "the run never got to its end";
    const auto terminal = Start(testing::MemoryRunsOutAfter(allocations));
    terminal->Type("ba  qy y");
    const std::optional<int> status = terminal->AwaitExit();
    if (status == 0) {
      EXPECT_GT(allocations, 0);
      break;
    }
    EXPECT_EQ(status, 1) << "after " << allocations << " allocations";
    ExpectReportedAfterRestoring(terminal->output(), "tessalum: out of memory");
  }
}

}  // namespace
}  // namespace tessalum
