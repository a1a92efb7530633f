// The terminal asked to grow and given its size back, and what is drawn for
// a terminal that shows ambiguous characters two columns wide: things a
// terminal emulator under test would not show, seen in the bytes written.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/support/run_binary.h"
#include "tests/support/scenario.h"
#include "tests/terminal/fake_terminal.h"

namespace tessalum {
namespace {

using testing::FakeTerminal;

constexpr std::string_view kGrowRequest = "\x1b[8;25;80t";
constexpr std::string_view kGiveBackRequest = "\x1b[8;23;80t";

class TerminalSizeTest : public ::testing::Test {
 protected:
  void SetUp() override { folder_.Write("BAA", testing::LessonBytes({"A PAGE", ":RA", ":ET"})); }
  std::unique_ptr<FakeTerminal> Start(int rows, int columns, int reported_column = 2) {
    return std::make_unique<FakeTerminal>(TESSALUM_BINARY, std::vector<std::string>{"--terminal"}, folder_.path(), rows,
                                          columns, reported_column);
  }
  // From the closing screen, through the failure screen (there is no main
  // program), back to the system.
  static void Quit(FakeTerminal& terminal) {
    terminal.Type("qy");
    ASSERT_TRUE(terminal.AwaitOutput("insert the disk and press any key"));
    terminal.Type(" ");
    ASSERT_TRUE(terminal.AwaitOutput("PROGRAM DISK NOT FOUND"));
    terminal.Type("y");
  }

  testing::TemporaryFolder folder_;
};

TEST_F(TerminalSizeTest, ASmallTerminalIsAskedToGrowAndGetsItsSizeBack) {
  const auto terminal = Start(23, 80);
  ASSERT_TRUE(terminal->AwaitOutput(kGrowRequest));
  ASSERT_TRUE(terminal->AwaitOutput("80 by 25"));
  // Keys typed at the notice are dropped, the first with a bell.
  const std::size_t at_notice = terminal->output().size();
  terminal->Type("ba");
  ASSERT_TRUE(terminal->AwaitOutput("\a", at_notice));
  terminal->Resize(25, 80);
  ASSERT_TRUE(terminal->AwaitOutput("MAIN MENU"));
  EXPECT_EQ(
      std::count(terminal->output().begin() + static_cast<std::ptrdiff_t>(at_notice), terminal->output().end(), '\a'),
      1);
  const std::size_t before_quit = terminal->output().size();
  Quit(*terminal);
  EXPECT_EQ(terminal->AwaitExit(), 0);
  EXPECT_NE(terminal->output().find(kGiveBackRequest, before_quit), std::string::npos);
}

TEST_F(TerminalSizeTest, ATerminalResizedByHandKeepsItsNewSize) {
  const auto terminal = Start(24, 80);
  ASSERT_TRUE(terminal->AwaitOutput(kGrowRequest));
  terminal->Resize(30, 100);
  ASSERT_TRUE(terminal->AwaitOutput("MAIN MENU"));
  Quit(*terminal);
  EXPECT_EQ(terminal->AwaitExit(), 0);
  const std::size_t grow = terminal->output().find(kGrowRequest);
  EXPECT_EQ(terminal->output().find("\x1b[8;", grow + 1), std::string::npos) << "no request after the first";
}

TEST_F(TerminalSizeTest, ALargeEnoughTerminalIsNotAskedToChange) {
  const auto terminal = Start(25, 80);
  ASSERT_TRUE(terminal->AwaitOutput("MAIN MENU"));
  Quit(*terminal);
  EXPECT_EQ(terminal->AwaitExit(), 0);
  EXPECT_EQ(terminal->output().find("\x1b[8;"), std::string::npos);
}

// The cursor after the probe's arrow tells how wide the terminal shows it.
TEST_F(TerminalSizeTest, WideAmbiguousCharactersGiveWayToAscii) {
  struct Case {
    int reported_column;
    std::string_view hint;
  };
  const Case cases[] = {{2, "\xE2\x86\x90 = Back"}, {3, "? = Back"}};
  for (const Case& c : cases) {
    const auto terminal = Start(25, 80, c.reported_column);
    ASSERT_TRUE(terminal->AwaitOutput("MAIN MENU"));
    terminal->Type("ba");
    EXPECT_TRUE(terminal->AwaitOutput(c.hint)) << "column " << c.reported_column;
  }
}

}  // namespace
}  // namespace tessalum
