// A terminal started under the C locale: UTF-8 where the terminal decodes it,
// and stand-ins that cannot be taken for other mathematics where it does not.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/support/run_binary.h"
#include "tests/support/scenario.h"
#include "tests/terminal/fake_terminal.h"

namespace tessalum {
namespace {

using testing::FakeTerminal;

class PlainLocaleTest : public ::testing::Test {
 protected:
  // B² in code page 437.
  void SetUp() override { folder_.Write("BAA", testing::LessonBytes({"SQUARE: B\xFD", ":RA", ":ET"})); }

  // Answers the width probe with the cursor in `reported_column`: 2 after a
  // character decoded from UTF-8, 4 after its three bytes taken one by one.
  std::string PageShown(int reported_column) {
    FakeTerminal terminal(TESSALUM_BINARY, {"--terminal"}, folder_.path(), 25, 80, reported_column,
                          {"LC_ALL=C", "LANG=C"});
    terminal.Type("ba");
    EXPECT_TRUE(terminal.AwaitOutput("PRESS SPACE BAR TO CONTINUE"));
    const std::size_t square = terminal.output().find("SQUARE: B");
    return square == std::string::npos ? "" : terminal.output().substr(square, 12);
  }

  testing::TemporaryFolder folder_;
};

TEST_F(PlainLocaleTest, ATerminalThatDecodesUtf8IsSpokenUtf8) {
  EXPECT_EQ(PageShown(2).substr(0, 11), "SQUARE: B\xC2\xB2");
}

TEST_F(PlainLocaleTest, ATerminalThatDoesNotShowsAnUnmistakableMark) {
  EXPECT_EQ(PageShown(4).substr(0, 10), "SQUARE: B?");
}

}  // namespace
}  // namespace tessalum
