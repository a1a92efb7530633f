// Whole runs of `tessalum --terminal` on a pseudo-terminal that answers as a
// terminal that draws pixels would: what such a terminal would show of the
// output, decoded, against the headless screenshot of the same keys enlarged
// as its cells ask; and braille where the terminal answers nothing.
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/run_binary.h"
#include "tests/support/scenario.h"
#include "tests/terminal/fake_terminal.h"
#include "tests/terminal/terminal_picture.h"

namespace tessalum {
namespace {

using testing::AnswerProbe;
using testing::FakeTerminal;
using testing::kAttributesRequest;
using testing::kCellSizeRequest;
using testing::kKittyAnswer;
using testing::kKittyQuery;
using testing::kPlainAttributes;
using testing::kSixelAttributes;
using testing::LessonBytes;
using testing::PictureShown;
using testing::PictureTerminal;

// 80 columns of 8 pixels and 25 rows of 16 make 640 by 400, which the canvas of 640 by 200 fills
// without a margin when each of its lines is doubled.
constexpr PictureTerminal kCells8By16{640, 400, 8, 16};

// A page of text over a coordinate grid with a polyline, then a second page;
// a question, whose prompt changes the status lines.
void WriteCourse(const testing::TemporaryFolder& folder) {
  // The file names and the pages have to agree with kKeysCases, where "ba" leads to the figure and
  // "bc" to the question.
  folder.Write("BAA", LessonBytes({":SD", "FIND THE SLOPE OF THE LINE BELOW.", ":SG030100000150020180",
                                   ":SP020150120040200150200150", ":SH1332X", ":RA", "SECOND PAGE", ":ET"}));
  folder.Write("BCC",
               LessonBytes({":Q00", "WHICH NUMBER IS THE SLOPE?", "A. 1   B. 2   C. 3   D. 4   E. 5", ":RCB", ":ET"}));
  folder.Write("AA", LessonBytes({"THE GUIDE", ":ET"}));
}

struct KeysCase {
  // Becomes part of the test's name, so it must be unique and hold only letters and digits.
  const char* name;
  std::string typed;     // into the terminal, where Caps Lock is on
  std::string headless;  // the same keys for a headless run
};

// Some cases carry on from others: Space turns the page that "ba" opened, DEL (0x7f) goes back to
// it, and the last "a" of "bca" answers the question.
const KeysCase kKeysCases[] = {
    {"MainMenu", "", ""},
    {"PageWithFigure", "ba", "B A"},
    {"PageTurn", "ba ", "B A <Space>"},
    {"BackToTheFigure", "ba \x7f", "B A <Space> <BSpace>"},
    {"Question", "bc", "B C"},
    {"Verdict", "bca", "B C A"},
    {"ClosingScreen", "qy", "Q Y"},
};

class PixelRunTest : public ::testing::TestWithParam<KeysCase> {
 protected:
  void SetUp() override { WriteCourse(folder_); }

  // The terminal has 25 rows and 80 columns. The 2 is the cursor column it reports to the width
  // probe, as after a character decoded from UTF-8.
  std::unique_ptr<FakeTerminal> Start(const std::vector<std::string>& environment = {},
                                      const std::vector<std::string>& arguments = {"--terminal"}) {
    return std::make_unique<FakeTerminal>(TESSALUM_BINARY, arguments, folder_.path(), 25, 80, 2, environment);
  }

  // The headless screenshot after `keys`, taken once. Tests take theirs
  // before the program under test starts: it waits only so long for the
  // answers that the test gives while it reads.
  const GreyImage& Screenshot(const std::string& keys) {
    // A std::map does not move its values when others are added, so a reference returned earlier
    // stays good for the rest of the test.
    if (const auto known = shots_.find(keys); known != shots_.end()) return known->second;
    const auto path = folder_.path() / "shot.png";
    testing::RunTessalum({"--headless", "--keys=" + keys, "--screenshot=" + path.string()}, folder_.path());
    std::ifstream file(path, std::ios::binary);
    return shots_[keys] = testing::DecodePng(std::string(std::istreambuf_iterator<char>(file), {}));
  }

  // Fills the cache with the two images that ExpectPictureAfter asks for, so that its own calls
  // start no headless run.
  void TakeScreenshots(const KeysCase& keys) {
    Screenshot("");
    Screenshot(keys.headless);
  }

  // Types the keys one at a time, each once the picture before it is whole,
  // and expects the picture of all of them, the canvas enlarged to 640 by 400.
  void ExpectPictureAfter(FakeTerminal& terminal, const KeysCase& keys) {
    const GreyImage menu = testing::Enlarged(Screenshot(""), 1, 2);
    // The keys wait until the main menu is complete. A failed ASSERT leaves only this function,
    // not the test that called it.
    ASSERT_TRUE(terminal.AwaitUntil([&] { return PictureShown(terminal.output(), kCells8By16).pixels == menu.pixels; }))
        << "the main menu as pixels";
    terminal.Type(keys.typed);
    const GreyImage expected = testing::Enlarged(Screenshot(keys.headless), 1, 2);
    // An empty screenshot would equal an empty picture, so the size is checked before the two are
    // compared.
    ASSERT_EQ(expected.pixels.size(), 640u * 400u);
    GreyImage shown;
    // Each try decodes the whole output from its beginning, because a picture can be built up from
    // several images, each covering only some of the cells.
    const bool same = terminal.AwaitUntil([&] {
      shown = PictureShown(terminal.output(), kCells8By16);
      return shown.pixels == expected.pixels;
    });
    EXPECT_TRUE(same) << "the picture after '" << keys.headless << "' is not the screenshot's";
  }

  testing::TemporaryFolder folder_;
  std::map<std::string, GreyImage> shots_;
};

TEST_P(PixelRunTest, ASixelTerminalShowsTheCanvasPixelForPixel) {
  TakeScreenshots(GetParam());
  std::unique_ptr<FakeTerminal> terminal = Start();
  AnswerProbe(*terminal, kSixelAttributes);
  ExpectPictureAfter(*terminal, GetParam());
  // The search covers all the output, so a kitty query would fail the test just as a kitty picture
  // would.
  EXPECT_EQ(terminal->output().find("\x1b_G"), std::string::npos) << "no kitty graphics for a sixel terminal";
}

TEST_P(PixelRunTest, AKittyTerminalShowsTheCanvasPixelForPixel) {
  TakeScreenshots(GetParam());
  std::unique_ptr<FakeTerminal> terminal = Start({"TERM_PROGRAM=kitty"});
  terminal->Answer(std::string(kKittyQuery), std::string(kKittyAnswer));
  // These attributes do not offer sixel, which leaves the answer to the kitty query to decide the
  // protocol.
  AnswerProbe(*terminal, kPlainAttributes);
  ExpectPictureAfter(*terminal, GetParam());
  EXPECT_EQ(terminal->output().find("\x1bP"), std::string::npos) << "no sixel for a kitty terminal";
}

// Both parameterised tests run with each of the seven cases, which makes 14 runs.
INSTANTIATE_TEST_SUITE_P(Keys, PixelRunTest, ::testing::ValuesIn(kKeysCases),
                         [](const ::testing::TestParamInfo<KeysCase>& info) { return info.param.name; });

// Takes over the folder, the screenshots and the helpers for tests that use TEST_F. These have no
// parameter, so they must not call GetParam.
class PixelChoiceTest : public PixelRunTest {};

TEST_F(PixelChoiceTest, APageTurnSendsOnlyTheCellsThatChanged) {
  TakeScreenshots({"Figure", "ba", "B A"});
  Screenshot("B A <Space>");
  std::unique_ptr<FakeTerminal> terminal = Start();
  AnswerProbe(*terminal, kSixelAttributes);
  ExpectPictureAfter(*terminal, {"Figure", "ba", "B A"});
  // Marks where the output of the page turn begins, so that the checks below do not count the
  // images sent for the menu and the figure.
  const std::size_t before = terminal->output().size();
  terminal->Type(" ");
  const GreyImage expected = testing::Enlarged(Screenshot("B A <Space>"), 1, 2);
  ASSERT_TRUE(
      terminal->AwaitUntil([&] { return PictureShown(terminal->output(), kCells8By16).pixels == expected.pixels; }));
  const std::string turn = terminal->output().substr(before);
  EXPECT_EQ(testing::ImagesIn(turn), 1);
  // A sixel image can open with its pixel ratio, width and height, here 1;1;640;400 for one that
  // covers the whole terminal.
  EXPECT_EQ(turn.find("\"1;1;640;400"), std::string::npos) << "the whole picture was sent again";
}

TEST_F(PixelChoiceTest, TypedAheadKeysSurviveTheQuestions) {
  Screenshot("B A");
  std::unique_ptr<FakeTerminal> terminal = Start();
  // Typed before the answers are given, so the keys are waiting among the answers and must be kept
  // apart from them, not lost.
  terminal->Type("ba");
  AnswerProbe(*terminal, kSixelAttributes);
  const GreyImage expected = testing::Enlarged(Screenshot("B A"), 1, 2);
  EXPECT_TRUE(
      terminal->AwaitUntil([&] { return PictureShown(terminal->output(), kCells8By16).pixels == expected.pixels; }));
}

// Whether the output holds a braille pattern: the figure drawn in cells.
bool ShowsBraille(const std::string& output) {
  // Braille patterns run from E2 A0 80 to E2 A3 BF, so the mask 0xFC turns each of their second
  // bytes, A0 to A3, into A0. Other characters that start with E2 are passed over: a line-drawing
  // character such as E2 94 80 gives 94. The length check covers output that so far ends in the
  // middle of a character.
  for (std::size_t at = output.find("\xE2"); at != std::string::npos; at = output.find("\xE2", at + 1)) {
    // The UTF-8 of U+2800 to U+28FF.
    if (at + 1 < output.size() && (output[at + 1] & 0xFC) == 0xA0) return true;
  }
  return false;
}

// The pseudo-terminal's own record of its size in pixels, as its far side set it.
testing::ChildSetUp KernelPixels(int width, int height) {
  return [width, height] {
    // The size is read first and written back with only the pixels changed, because TIOCSWINSZ
    // sets all the fields at once and would otherwise set the rows and columns to zero.
    winsize size{};
    ::ioctl(STDIN_FILENO, TIOCGWINSZ, &size);
    // The field is an unsigned short, so 65535 is the largest width that can be told this way.
    size.ws_xpixel = static_cast<unsigned short>(width);
    size.ws_ypixel = static_cast<unsigned short>(height);
    ::ioctl(STDIN_FILENO, TIOCSWINSZ, &size);
  };
}

// Sizes that no terminal has, however told, are taken as unknown: the figure
// in braille at once, where a picture for them would take gigabytes.
TEST_F(PixelChoiceTest, ImpossiblePixelSizesGetBraille) {
  struct Case {
    const char* name;
    std::string cell_answer;
    std::vector<std::string> environment;
    std::vector<std::string> arguments;
    testing::ChildSetUp set_up;
  };
  // The answers give the height first, so 6;8;99999 is a cell 99999 wide and 8 high. The last case
  // answers with no size at all and leaves only the kernel's record, which would make cells of 819
  // by 2621.
  const Case cases[] = {
      {"cells of 99999 by 99999", "\x1b[6;99999;99999t", {}, {"--terminal"}, {}},
      {"cells of 99999 by 8", "\x1b[6;8;99999t", {}, {"--terminal"}, {}},
      {"kitty cells of 1000 by 2000", "\x1b[6;2000;1000t", {"TERM_PROGRAM=kitty"}, {"--terminal"}, {}},
      {"a text area of 99999 by 99999", "\x1b[4;99999;99999t", {}, {"--terminal"}, {}},
      {"a pseudo-terminal of 65535 by 65535 pixels",
       "",
       {},
       {"--terminal", "--pixels=sixel"},
       KernelPixels(65535, 65535)},
  };
  for (const Case& c : cases) {
    FakeTerminal terminal(TESSALUM_BINARY, c.arguments, folder_.path(), 25, 80, 2, c.environment, c.set_up);
    terminal.Answer(std::string(kKittyQuery), std::string(kKittyAnswer));
    AnswerProbe(terminal, kSixelAttributes, c.cell_answer);
    // The request for the text area gets the same string, so the case whose answer begins with 4
    // is told its size here.
    terminal.Answer("\x1b[14t", c.cell_answer);
    ASSERT_TRUE(terminal.AwaitOutput("MAIN MENU")) << c.name;
    terminal.Type("ba");
    EXPECT_TRUE(terminal.AwaitUntil([&] { return ShowsBraille(terminal.output()); })) << c.name;
    EXPECT_EQ(testing::ImagesIn(terminal.output()), 0) << c.name;
    // These are the four keys that lead out of the program: quit, confirm, and one for each of the
    // two prompts after that.
    terminal.Type("qy y");
    EXPECT_EQ(terminal.AwaitExit(), 0) << c.name;
  }
}

TEST_F(PixelChoiceTest, ATerminalThatAnswersNothingGetsBrailleWithinTheWait) {
  const auto start = std::chrono::steady_clock::now();
  // Built without Start, which would report column 2 to the width probe. No answers are set up
  // here either.
  FakeTerminal terminal(TESSALUM_BINARY, {"--terminal"}, folder_.path(), 25, 80, 0);
  ASSERT_TRUE(terminal.AwaitOutput("MAIN MENU"));
  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_NE(terminal.output().find(kAttributesRequest), std::string::npos) << "the terminal was asked";
  // 300 ms of waiting, and the start of a program on a loaded machine.
  EXPECT_LT(waited, std::chrono::milliseconds(1500));
  terminal.Type("ba");
  ASSERT_TRUE(terminal.AwaitUntil([&] { return ShowsBraille(terminal.output()); })) << "the figure in braille";
  EXPECT_EQ(terminal.output().find("\x1bP"), std::string::npos);
}

TEST_F(PixelChoiceTest, PixelsOffAsksNothingAndDrawsBraille) {
  std::unique_ptr<FakeTerminal> terminal = Start({}, {"--terminal", "--pixels=off"});
  // The terminal is ready to offer sixel, so the missing request can only come from the option.
  AnswerProbe(*terminal, kSixelAttributes);
  ASSERT_TRUE(terminal->AwaitOutput("MAIN MENU"));
  EXPECT_EQ(terminal->output().find(kAttributesRequest), std::string::npos);
  EXPECT_EQ(terminal->output().find("\x1bP"), std::string::npos);
}

TEST_F(PixelChoiceTest, ForcedSixelDrawsPixelsWhereTheTerminalDoesNotSaySo) {
  Screenshot("");
  std::unique_ptr<FakeTerminal> terminal = Start({}, {"--terminal", "--pixels=sixel"});
  AnswerProbe(*terminal, kPlainAttributes);
  const GreyImage menu = testing::Enlarged(Screenshot(""), 1, 2);
  EXPECT_TRUE(
      terminal->AwaitUntil([&] { return PictureShown(terminal->output(), kCells8By16).pixels == menu.pixels; }));
}

TEST_F(PixelChoiceTest, ATooSmallTerminalTakesThePictureOffAndGetsItBackWhole) {
  // Taken before the program starts, so that no headless run delays the answers.
  const GreyImage menu = testing::Enlarged(Screenshot(""), 1, 2);
  std::unique_ptr<FakeTerminal> terminal = Start();
  AnswerProbe(*terminal, kSixelAttributes);
  const auto shown = [&] { return PictureShown(terminal->output(), kCells8By16).pixels; };
  ASSERT_TRUE(terminal->AwaitUntil([&] { return shown() == menu.pixels; }));
  terminal->Resize(20, 80);
  ASSERT_TRUE(terminal->AwaitOutput("80 by 25", terminal->output().size()));
  const std::vector<std::uint8_t> beside_notice = shown();
  // Lit pixels have the value 255, so a count of zero means that nothing of the menu is left on
  // the screen.
  EXPECT_EQ(std::count(beside_notice.begin(), beside_notice.end(), 255), 0) << "the picture beside the notice";
  const int images = testing::ImagesIn(terminal->output());
  terminal->Resize(25, 80);
  // The higher count makes sure that the picture came back because it was sent again.
  EXPECT_TRUE(
      terminal->AwaitUntil([&] { return testing::ImagesIn(terminal->output()) > images && shown() == menu.pixels; }));
}

TEST_F(PixelChoiceTest, ThePictureIsClearedOnTheWayOut) {
  struct Case {
    std::vector<std::string> environment;
    std::string_view attributes;
    std::string_view image;
    std::string_view removal;  // what follows the last image
  };
  // Clearing the screen removes sixel pixels, while a kitty image is deleted by its number, here
  // 1. The mark m=0 stands in the last piece of a kitty image, so the removal has to come after
  // the complete image.
  const Case cases[] = {
      {{}, kSixelAttributes, "\x1bP", "\x1b[2J"},
      {{"TERM_PROGRAM=kitty"}, kPlainAttributes, "m=0;", "\x1b_Ga=d,d=I,i=1"},
  };
  for (const Case& c : cases) {
    std::unique_ptr<FakeTerminal> terminal = Start(c.environment);
    terminal->Answer(std::string(kKittyQuery), std::string(kKittyAnswer));
    AnswerProbe(*terminal, c.attributes);
    // Quit, the hand-off prompt, and the prompt after the main program could not start.
    for (const std::string_view key : {"q", "y", " ", "y"}) {
      // The count is taken before the wait, so each key is typed only after an image that was not
      // there before, and no key runs ahead of the screen it answers.
      const int images = testing::ImagesIn(terminal->output());
      ASSERT_TRUE(terminal->AwaitUntil([&] { return testing::ImagesIn(terminal->output()) > images; }));
      terminal->Type(key);
    }
    ASSERT_EQ(terminal->AwaitExit(), 0);
    const std::string& output = terminal->output();
    // If no image was sent, rfind gives npos, the search from there finds nothing and the test
    // fails.
    EXPECT_NE(output.find(c.removal, output.rfind(c.image)), std::string::npos) << c.removal.substr(1);
  }
}

TEST_F(PixelChoiceTest, LargerCellsCentreTheEnlargedCanvas) {
  struct Case {
    std::string cell_answer;
    PictureTerminal terminal;
    int scale_x, scale_y, left, top;
  };
  // The margins are half of what the enlarged canvas leaves over, rounded down. Cells of 9 by 19
  // make 720 by 475 pixels, the canvas takes 640 by 400 of them, and 80 / 2 and 75 / 2 give 40 and
  // 37.
  const Case cases[] = {
      {"\x1b[6;19;9t", {720, 475, 9, 19}, 1, 2, 40, 37},
      {"\x1b[6;40;16t", {1280, 1000, 16, 40}, 2, 5, 0, 0},
      {"\x1b[6;20;20t", {1600, 500, 20, 20}, 1, 2, 480, 50},
  };
  Screenshot("B A <Space>");
  for (const Case& c : cases) {
    std::unique_ptr<FakeTerminal> terminal = Start();
    AnswerProbe(*terminal, kSixelAttributes, c.cell_answer);
    terminal->Type("ba ");
    const GreyImage canvas = testing::Enlarged(Screenshot("B A <Space>"), c.scale_x, c.scale_y);
    GreyImage expected{c.terminal.width, c.terminal.height, {}};
    // The margins are expected to be black, so the whole picture starts at 0 and the canvas is
    // copied over it.
    expected.pixels.assign(static_cast<std::size_t>(expected.width * expected.height), 0);
    for (int y = 0; y < canvas.height; ++y) {
      // Copies one canvas line into the wider picture. With margins of 40 and 37 in a width of
      // 720, the first line starts at 37 * 720 + 40 = 26680.
      std::copy_n(canvas.pixels.begin() + y * canvas.width, canvas.width,
                  expected.pixels.begin() + (c.top + y) * expected.width + c.left);
    }
    EXPECT_TRUE(terminal->AwaitUntil([&] {
      return PictureShown(terminal->output(), c.terminal).pixels == expected.pixels;
    })) << c.cell_answer.substr(1);
  }
}

}  // namespace
}  // namespace tessalum
