/*
 * Checks how a cursor position report is picked out of input, first on plain strings and then
 * through a pseudo-terminal. Answers are queued on the terminal side before the probe runs, so one
 * thread can play both ends. Afterwards the tests look at the width, the typed keys handed back,
 * the bytes written and the terminal modes.
 */
#include "terminal/width_probe.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace tessalum {
namespace {

TEST(FindCursorReportTest, FindsTheReportAmongTypedInput) {
  struct Case {
    std::string input;
    std::optional<int> column;
    std::string other;
  };
  const Case cases[] = {
      {"\x1b[12;3R", 3, ""},
      {"ab\x1b[1;2Rcd", 2, "abcd"},
      {"\x1b[A\x1b[5;2R", 2, "\x1b[A"},  // an arrow key typed before the report
      {"\x1b[1;2", std::nullopt, ""},    // not complete yet
      {"\x1b[;3R", std::nullopt, ""},
      {"\x1b[1;R", std::nullopt, ""},
      {"typed", std::nullopt, ""},
  };
  for (const Case& c : cases) {
    const std::optional<CursorReport> report = FindCursorReport(c.input);
    // Fatal on a mismatch, because the lines below dereference both optionals.
    ASSERT_EQ(report.has_value(), c.column.has_value()) << c.input.substr(1);
    if (!report) continue;
    EXPECT_EQ(report->column, *c.column);
    EXPECT_EQ(report->other_input, c.other);
  }
}

// The test plays the terminal on the far side of a pseudo-terminal: what the
// probe will read is typed before it starts.
class WidthProbeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* term = std::getenv("TERM");
    // Copied into a string, since the setenv that follows may invalidate the pointer from getenv.
    saved_term_ = term != nullptr ? std::optional<std::string>(term) : std::nullopt;
    // A terminal type whose description has the cursor position request.
    ::setenv("TERM", "screen", 1);
    ASSERT_EQ(::openpty(&terminal_, &program_, nullptr, nullptr, nullptr), 0);
    // Raw mode lets bytes be read without a newline and keeps typed input from being echoed into
    // what Written collects. The modes are then read back, so that later comparisons use those
    // really in force.
    termios raw{};
    ::tcgetattr(program_, &raw);
    ::cfmakeraw(&raw);
    ::tcsetattr(program_, TCSANOW, &raw);
    ::tcgetattr(program_, &before_);
  }
  void TearDown() override {
    if (saved_term_) {
      ::setenv("TERM", saved_term_->c_str(), 1);
    } else {
      ::unsetenv("TERM");
    }
    ::close(terminal_);
    ::close(program_);
  }

  void Type(const std::string& bytes) {
    ASSERT_EQ(::write(terminal_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }

  std::string Written() {
    std::string bytes;
    char buffer[256];
    pollfd out{terminal_, POLLIN, 0};
    // A timeout of zero takes what is already there and stops, where a bare read would block once
    // the queue is empty.
    while (::poll(&out, 1, 0) > 0) {
      const ssize_t count = ::read(terminal_, buffer, sizeof buffer);
      if (count <= 0) break;
      bytes.append(buffer, static_cast<std::size_t>(count));
    }
    return bytes;
  }

  void ExpectModesKept() {
    termios after{};
    ::tcgetattr(program_, &after);
    EXPECT_EQ(after.c_lflag, before_.c_lflag);
    EXPECT_EQ(after.c_iflag, before_.c_iflag);
    // These bytes include the minimum count and timeout of reads, which a probe that waits for an
    // answer may well change.
    EXPECT_EQ(std::memcmp(after.c_cc, before_.c_cc, sizeof after.c_cc), 0);
  }

  // Both stay -1 if openpty fails; TearDown still runs then, and closing -1 merely returns an
  // error.
  int terminal_ = -1;
  int program_ = -1;
  termios before_{};
  std::optional<std::string> saved_term_;
};

TEST_F(WidthProbeTest, TheCursorColumnTellsTheWidthAndTypedKeysAreKept) {
  struct Case {
    int column;
    AmbiguousWidth width;
  };
  // The arrow is drawn from column 1, so one cell leaves the cursor in column 2 and two cells in
  // column 3. Its UTF-8 form has three bytes; a terminal showing each as a character of its own
  // ends in column 4.
  const Case cases[] = {{2, AmbiguousWidth::kNarrow}, {3, AmbiguousWidth::kWide}, {4, AmbiguousWidth::kNotDecoded}};
  for (const Case& c : cases) {
    // Keys on both sides of the report show that the two pieces are joined in order, as "ba".
    Type("b\x1b[24;" + std::to_string(c.column) + "Ra");
    std::string typed;
    EXPECT_EQ(ProbeAmbiguousWidth(program_, program_, typed), c.width) << "column " << c.column;
    EXPECT_EQ(typed, "ba");
    const std::string written = Written();
    EXPECT_EQ(written.rfind("\r\xE2\x86\x90\x1b[6n", 0), 0u) << "the probe writes the arrow, then asks";
    EXPECT_EQ(written.substr(written.size() - 4), "\r\x1b[K") << "and erases the line again";
    ExpectModesKept();
  }
}

TEST_F(WidthProbeTest, ATerminalThatDoesNotAnswerLeavesTheWidthUnknown) {
  // A key but no report: the probe has to give up by itself and still hand back what it read.
  Type("q");
  std::string typed;
  EXPECT_EQ(ProbeAmbiguousWidth(program_, program_, typed), AmbiguousWidth::kUnknown);
  EXPECT_EQ(typed, "q");
  ExpectModesKept();
}

}  // namespace
}  // namespace tessalum
