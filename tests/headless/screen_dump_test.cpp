/*
 * These tests check the ways a screen leaves the program: as text rows, as a PNG, and through the
 * headless binary run as a separate process. The first group draws on a Screen in memory and
 * compares the dump or the decoded PNG with what was drawn. The second group starts the binary
 * with command line arguments and looks at its exit status, its two output streams and the files
 * it wrote. ReadPng serves both groups; it decodes with libpng directly, so the writer is checked
 * by separate reading code.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <memory>

#include "common/png/png_image.h"
#include "console/cell_view.h"
#include "console/screen.h"
#include "tests/support/run_binary.h"
#include "tests/support/screen_probe.h"

namespace tessalum {
namespace {

using testing::DumpRow;

// GoogleTest builds a new fixture for each test, so a test starts with its own Screen and no
// pixels or cursor position carry over.
class ScreenDumpTest : public ::testing::Test {
 protected:
  Screen screen;
};

TEST_F(ScreenDumpTest, CellsShowCharactersWhileFullyLitAndBrailleOtherwise) {
  screen.SetCursor(1, 1);
  screen.PutText("AB\x1b");
  screen.DrawLine(0, 0, 15, 0);   // over A and B: they stay characters
  // Cells are 8 pixels wide, so x 24 to 31 is column 4, the first one after the three characters.
  screen.DrawLine(24, 0, 31, 7);  // a figure in an empty cell
  screen.SetCursor(2, 1);
  screen.PutText("C");
  screen.DrawLine(0, 12, 7, 12);  // still C
  const std::string row1 = DumpRow(screen, 1);
  // Offsets here count UTF-8 bytes, not columns: A and B take one byte each and the arrow three,
  // which makes 5. The Braille character for column 4 then fills bytes 5 to 7.
  EXPECT_EQ(row1.substr(0, 5), "AB←");
  // The diagonal runs through the left blocks of the top half, the right of the bottom.
  EXPECT_EQ(row1.substr(5, 3), "⢣");
  EXPECT_EQ(DumpRow(screen, 2).substr(0, 1), "C");
}

// The cursor has to be set back to column 1 after the X, because PutText moves it on. Drawing the
// line leaves the cursor alone, so the space lands on the same cell and wipes both glyph and line.
TEST_F(ScreenDumpTest, APartlyErasedCharacterShowsAsBraille) {
  screen.SetCursor(1, 1);
  screen.PutText("X");
  screen.SetCursor(1, 1);
  screen.DrawLine(0, 0, 7, 7);
  // Painting the cell again with a space leaves no pixel: a blank.
  screen.PutText(" ");
  EXPECT_EQ(DumpRow(screen, 1).substr(0, 1), " ");
  // A single lit pixel at the top left is dot 1.
  screen.DrawLine(8, 0, 8, 0);
  // Column 2 covers x 8 to 15. Braille patterns start at U+2800 and each dot adds one bit: dot 1
  // adds 0x01 and dot 8 adds 0x80, so the two corner pixels together give U+2881.
  EXPECT_EQ(BraillePattern(screen, 1, 2), U'\u2801');
  screen.DrawLine(15, 7, 15, 7);
  EXPECT_EQ(BraillePattern(screen, 1, 2), U'\u2881') << "bottom right is dot 8";
}

// The Z goes into the very last cell, which shows that writing there does not scroll the screen
// and that blank rows and trailing blanks are kept in the dump.
TEST_F(ScreenDumpTest, TheDumpIs25LinesOf80Characters) {
  screen.SetCursor(25, 80);
  screen.PutText("Z");
  const std::string text = ScreenText(screen);
  int lines = 0;
  std::size_t start = 0;
  // After each newline, start moves to the byte behind it. It can equal the text size at the end
  // only if the dump closes with a newline, which is also why Z is the last byte but one.
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    ++lines;
    EXPECT_EQ(end - start, 80u) << "line " << lines;
  }
  EXPECT_EQ(lines, 25);
  EXPECT_EQ(start, text.size());
  EXPECT_EQ(text[text.size() - 2], 'Z');
}

// Decodes a grey PNG into one byte per pixel. On a missing file or a decoding error it returns an
// image without the expected size, so callers must check the width before they index the pixels.
GreyImage ReadPng(const std::filesystem::path& path) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  GreyImage image;
  // libpng reports errors by jumping back to this setjmp, so it has to be in place before the
  // first read call. The file handle closes itself on either way out.
  if (!file || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return image;
  }
  png_init_io(png, file.get());
  png_read_info(png, info);
  image.width = static_cast<int>(png_get_image_width(png, info));
  image.height = static_cast<int>(png_get_image_height(png, info));
  EXPECT_EQ(png_get_color_type(png, info), PNG_COLOR_TYPE_GRAY);
  // The buffer holds width bytes per row with no padding, which fits 8-bit grey without alpha. Row
  // y starts at y * width, so row 199 of a 640 wide image starts at byte 127360.
  image.pixels.resize(static_cast<std::size_t>(image.width * image.height));
  for (int y = 0; y < image.height; ++y) png_read_row(png, image.pixels.data() + y * image.width, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return image;
}

TEST_F(ScreenDumpTest, ThePngHoldsTheCanvasPixelForPixel) {
  screen.SetCursor(12, 40);
  screen.PutText("PNG");
  screen.DrawCircle(460, 54, 48);
  screen.DrawLine(0, 199, 639, 0);
  testing::TemporaryFolder folder;
  const auto path = folder.path() / "canvas.png";
  std::string error;
  ASSERT_TRUE(WritePng(CanvasImage(screen), path, OutputTarget::kAnyFile, error)) << error;
  const GreyImage image = ReadPng(path);
  ASSERT_EQ(image.width, 640);
  ASSERT_EQ(image.height, 200);
  int lit = 0;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 640; ++x) {
      const std::uint8_t pixel = image.pixels[static_cast<std::size_t>(y * 640 + x)];
      // ASSERT stops at the first wrong pixel; EXPECT could print up to 128000 failures.
      ASSERT_EQ(pixel, screen.PixelLit(x, y) ? 255 : 0) << x << "," << y;
      lit += pixel != 0;
    }
  }
  // A blank canvas and a blank image would also match. The slanting line alone lights one pixel in
  // each of the 640 columns, so a higher count shows that the text and circle are there too.
  EXPECT_GT(lit, 640);
}

TEST(HeadlessBinaryTest, DumpsTheScreenAndCountsBells) {
  testing::TemporaryFolder folder;
  const auto shot = folder.path() / "shot.png";
  const auto run = testing::RunTessalum(
      {"--headless", "--keys=", "--screenshot=" + shot.string(), "--dir=" + folder.path().string()});
  EXPECT_EQ(run.exit_status, 0) << run.standard_error;
  // Exactly 25 newlines means that nothing but the screen dump reaches standard output.
  EXPECT_EQ(std::count(run.standard_output.begin(), run.standard_output.end(), '\n'), 25);
  EXPECT_TRUE(run.standard_error.ends_with("bells: 0\n")) << run.standard_error;
  EXPECT_EQ(ReadPng(shot).width, 640);
}

// The run enters --dir; the file named on the command line is still the one
// the user meant, beside them.
TEST(HeadlessBinaryTest, ARelativeScreenshotIsWrittenInTheStartFolderWhateverDirSays) {
  testing::TemporaryFolder folder;
  std::filesystem::create_directories(folder.path() / "start");
  std::filesystem::create_directories(folder.path() / "course");
  // The second argument is the folder the process starts in. Both paths are relative, and --dir
  // comes first, so a screenshot path resolved after the change of folder would end up in course.
  const auto run = testing::RunTessalum({"--headless", "--keys=", "--dir=../course", "--screenshot=shot.png"},
                                        folder.path() / "start");
  EXPECT_EQ(run.exit_status, 0) << run.standard_error;
  EXPECT_EQ(ReadPng(folder.path() / "start" / "shot.png").width, 640);
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "course" / "shot.png"));
}

TEST(HeadlessBinaryTest, UsageErrorsExitWith2BeforeAnythingRuns) {
  struct Case {
    std::vector<std::string> arguments;
    std::string message;
  };
  // Each case pairs arguments with a fragment that must appear in the error text. The one with an
  // escape byte and 0xFF expects them spelled out as \x1B and \xFF, so an argument cannot send
  // control codes to the terminal through the message.
  for (const Case& c :
       {Case{{"--headless", "--keys=<Nope>"}, "<Nope>"}, Case{{"--headless"}, "--keys"}, Case{{"--bogus"}, "--bogus"},
        Case{{"--keys=A"}, "--headless"}, Case{{"--\x1b[2J\xff"}, "unknown argument '--\\x1B[2J\\xFF'"},
        Case{{"--headless", "--keys=A", "--dir=/nonexistent/folder"}, "/nonexistent/folder"},
        Case{{"--headless", "--keys=A", "--screenshot="}, "--screenshot needs a file name"},
        Case{{"--headless", "--keys=A", "--screenshot=/"}, "names a folder"},
        Case{{"--headless", "--keys=A", "--screenshot=missing/"}, "names a folder"},
        Case{{"--headless", "--keys=A", "--dir=/", "--screenshot=."}, "names a folder"}}) {
    const auto run = testing::RunTessalum(c.arguments);
    EXPECT_EQ(run.exit_status, 2) << c.message;
    EXPECT_NE(run.standard_error.find(c.message), std::string::npos) << run.standard_error;
    EXPECT_EQ(run.standard_output, "");
  }
}

TEST(HeadlessBinaryTest, HelpAndVersion) {
  const auto help = testing::RunTessalum({"--help"});
  EXPECT_EQ(help.exit_status, 0);
  EXPECT_NE(help.standard_output.find("--headless"), std::string::npos);
  // The fragment includes a line break, so wrapping the help text differently fails this test even
  // if the words stay the same.
  EXPECT_NE(help.standard_output.find(
                "the last 25 lines of standard output and the last 'bells:'\nline are the run's result"),
            std::string::npos);
  const auto version = testing::RunTessalum({"--version"});
  EXPECT_EQ(version.exit_status, 0);
  EXPECT_TRUE(version.standard_output.starts_with("tessalum "));
}

}  // namespace
}  // namespace tessalum
