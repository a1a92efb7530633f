// Whole runs of `tessalum --terminal` on a pseudo-terminal that behaves as
// no good terminal would: pasted into while the front-end asks its
// questions, answering them late, or answering twice. Every key typed is
// played, in order, and no answer of the terminal becomes a key or shows on
// the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "terminal/terminal_reports.h"
#include "tests/support/run_binary.h"
#include "tests/support/scenario.h"
#include "tests/terminal/fake_terminal.h"

namespace tessalum {
namespace {

using testing::AnswerProbe;
using testing::FakeTerminal;
using testing::kCellSizeAnswer;
using testing::kSixelAttributes;
using testing::LessonBytes;

constexpr std::string_view kFirstPage = "FIND THE SLOPE";

class HostileTerminalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_.Write("BAA", LessonBytes({"FIND THE SLOPE OF THE LINE BELOW.", ":RA", "SECOND PAGE", ":ET"}));
  }

  // The program on a terminal that does not answer where the cursor is, so
  // that its questions take their whole wait.
  FakeTerminal Start(const std::vector<std::string>& arguments = {"--terminal"}) {
    return FakeTerminal(TESSALUM_BINARY, arguments, folder_.path(), 25, 80, 0);
  }

  // Quits to the course's main program, which is missing, and from its
  // failure screen to the system: the run must still take keys and end well.
  static void ExpectQuitToEnd(FakeTerminal& terminal) {
    terminal.Type("qy y");
    EXPECT_EQ(terminal.AwaitExit(), 0);
  }

  static long BellsIn(std::string_view output) { return std::count(output.begin(), output.end(), '\a'); }

  testing::TemporaryFolder folder_;
};

// The terminal library the bytes were once handed back to holds about 128
// of them; past that it spun for ever. (A pseudo-terminal holds 4 KiB of
// input, all of which the questions' wait may read.)
TEST_F(HostileTerminalTest, APasteDuringStartUpIsPlayedWholeAndInOrder) {
  for (const std::size_t refused : {std::size_t{200}, std::size_t{3000}}) {
    for (const char* pixels : {"--pixels=auto", "--pixels=off"}) {
      FakeTerminal terminal = Start({"--terminal", pixels});
      // Refused at the main menu, each with the bell; then the first lesson.
      terminal.Type(std::string(refused, 'x') + "ba");
      ASSERT_TRUE(terminal.AwaitOutput(kFirstPage)) << refused << " " << pixels;
      EXPECT_TRUE(terminal.AwaitUntil([&] { return BellsIn(terminal.output()) >= static_cast<long>(refused); }))
          << BellsIn(terminal.output()) << " bells for " << refused << " refused keys, " << pixels;
      ExpectQuitToEnd(terminal);
    }
  }
}

// Answers that come after the wait for them, and answers given twice: at the
// main menu, where every key but B, A and Q rings the bell, nothing rings.
TEST_F(HostileTerminalTest, LateAnswersAreNeverKeys) {
  FakeTerminal terminal = Start();
  ASSERT_TRUE(terminal.AwaitOutput("MAIN MENU"));
  const std::size_t before = terminal.output().size();
  terminal.Type(std::string(kSixelAttributes) + std::string(kCellSizeAnswer) + "\x1b[4;400;640t\x1b[12;40R" +
                "\x1b_Gi=31;OK\x1b\\" + "ba");
  ASSERT_TRUE(terminal.AwaitOutput(kFirstPage, before));
  EXPECT_EQ(BellsIn(terminal.output().substr(before)), 0) << "a late answer was taken as keys";
  ExpectQuitToEnd(terminal);
}

// The cursor's position goes unanswered, so the pixel questions are asked
// when the wait is over; their answers come before the terminal library has
// turned echo off. They must not appear on the screen.
TEST_F(HostileTerminalTest, AnswersAfterTheWaitAreNotEchoed) {
  FakeTerminal terminal = Start();
  AnswerProbe(terminal, kSixelAttributes);
  ASSERT_TRUE(terminal.AwaitOutput("MAIN MENU"));
  terminal.Type("ba");
  ASSERT_TRUE(terminal.AwaitOutput(kFirstPage));
  EXPECT_EQ(terminal.output().find("^[["), std::string::npos) << "an answer was echoed";
  EXPECT_EQ(BellsIn(terminal.output()), 0);
  ExpectQuitToEnd(terminal);
}

TerminalInput Character(wint_t value) { return {false, value}; }

std::vector<TerminalInput> Characters(std::string_view text) {
  std::vector<TerminalInput> inputs;
  for (const char c : text) inputs.push_back(Character(static_cast<unsigned char>(c)));
  return inputs;
}

TEST(WithoutReportsTest, ReportsGoAndKeysStay) {
  struct Case {
    std::string input;
    std::string kept;
  };
  const Case cases[] = {
      {"\x1b[?62;4;22c", ""},
      {"a\x1b[?62;4;22cb", "ab"},
      {"\x1b[>41;371;0c", ""},
      {"\x1b[6;16;8t\x1b[4;400;640t", ""},
      {"\x1b[12;40R", ""},
      {"\x1b_Gi=31;OK\x1b\\B", "B"},
      // Keys and what only looks like the start of a report.
      {"\x1b", "\x1b"},
      {"\x1b"
       "B",
       "\x1b"
       "B"},
      {"\x1b[", "\x1b["},
      {"\x1b[12;40", "\x1b[12;40"},
      {"\x1b[c", "\x1b[c"},
      {"\x1b[1;5~", "\x1b[1;5~"},
      {"\x1b_Gi=31;OK", "\x1b_Gi=31;OK"},
      {"\x1b\x1b[6;16;8t", "\x1b"},
  };
  for (const Case& c : cases) {
    const std::vector<TerminalInput> kept = WithoutReports(Characters(c.input));
    std::string text;
    for (const TerminalInput& input : kept) text.push_back(static_cast<char>(input.value));
    EXPECT_EQ(text, c.kept) << c.input.substr(1);
  }
  // A key code inside ends what would be a report.
  std::vector<TerminalInput> broken = Characters("\x1b[6;16");
  broken.push_back({true, 0x103});
  broken.push_back(Character('t'));
  EXPECT_EQ(WithoutReports(broken).size(), broken.size());
  // A character whose low byte is a report's final is not that final.
  std::vector<TerminalInput> wide = Characters("\x1b[6;16;8");
  wide.push_back(Character(0x174));
  EXPECT_EQ(WithoutReports(wide).size(), wide.size());
}

}  // namespace
}  // namespace tessalum
