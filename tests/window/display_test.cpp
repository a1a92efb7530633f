/*
 * Checks what a window shows by drawing on a two-colour canvas, presenting it through a window
 * platform on SDL's offscreen driver and reading the frame back pixel by pixel. The expected
 * colours come from the canvas itself, and where the scale is not a whole number FitCanvas says
 * where the picture lies. The later tests queue SDL events before they call WaitForKey, because
 * the wait handles the events and needs a key or a quit to end.
 */
#include "window/display.h"

#include <gtest/gtest.h>

#include "console/run_end.h"
#include "console/screen.h"
#include "tests/window/test_window.h"

namespace tessalum {
namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kBlack = 0x000000;

// A canvas with text and one-pixel lines, so that edges of every direction
// and single pixels are on show.
void DrawPattern(Screen& screen) {
  screen.SetCursor(1, 1);
  screen.PutText("Tessalum \x1b = Back  ABCDE 0123456789 \xdb\xb0\xb1\xb2");
  screen.SetCursor(25, 41);
  screen.PutText("Q = Quit");
  screen.DrawLine(260, 20, 639, 199);
  screen.DrawLine(300, 150, 620, 40);
  screen.DrawCircle(450, 100, 60);
  // A line that starts where it ends is a single pixel. These two sit in the bottom left and top
  // right corners, where an error of one in the scaling would lose them.
  screen.DrawLine(0, 199, 0, 199);
  screen.DrawLine(639, 0, 639, 0);
}

void FillCanvas(Screen& screen) {
  for (int y = 0; y < Screen::kHeight; ++y) screen.DrawLine(0, y, Screen::kWidth - 1, y);
}

std::uint32_t CanvasColour(const Screen& screen, int x, int y) { return screen.PixelLit(x, y) ? kWhite : kBlack; }

// Each canvas pixel shows in its own colour at the middle of the block it
// covers in the picture, whatever the smoothing does at the block's edges.
void ExpectPictureShows(const Frame& frame, const Screen& screen) {
  const PixelRect picture = FitCanvas(frame.width, frame.height).picture;
  int wrong = 0;
  for (int y = 0; y < Screen::kHeight; ++y) {
    for (int x = 0; x < Screen::kWidth; ++x) {
      // The middle of block x is (x + 1/2) * width / 640, doubled to stay in whole numbers. With a
      // picture 1152 wide, x = 1 covers 1.8 to 3.6 and is read at 3 * 1152 / 1280 = 2.
      const int frame_x = picture.x + (2 * x + 1) * picture.width / (2 * Screen::kWidth);
      const int frame_y = picture.y + (2 * y + 1) * picture.height / (2 * Screen::kHeight);
      // `wrong` goes up only on a mismatch, and the first five are reported singly; a blank frame
      // could otherwise print thousands of messages.
      if (frame.At(frame_x, frame_y) != CanvasColour(screen, x, y) && ++wrong <= 5) {
        ADD_FAILURE() << "canvas pixel (" << x << ", " << y << ") at (" << frame_x << ", " << frame_y << ") of a "
                      << frame.width << " by " << frame.height << " window";
      }
    }
  }
  EXPECT_EQ(wrong, 0);
}

class DisplayTest : public ::testing::Test {
 protected:
  Screen screen;
};

TEST_F(DisplayTest, WithWholeNumberScalesTheFrameIsTheCanvasEnlargedExactly) {
  // 3200 by 2400 is the canvas enlarged 5 times across and 12 times down.
  testing::TestWindow window({3200, 2400});
  DrawPattern(screen);
  window.platform().Present(screen);
  const Frame frame = window.platform().display().ReadFrame();
  ASSERT_EQ(frame.width, 3200);
  ASSERT_EQ(frame.height, 2400);
  int wrong = 0;
  for (int y = 0; y < frame.height; ++y) {
    for (int x = 0; x < frame.width; ++x) {
      if (frame.At(x, y) != CanvasColour(screen, x / 5, y / 12)) ++wrong;
    }
  }
  EXPECT_EQ(wrong, 0);
}

TEST_F(DisplayTest, ThePictureFillsThe4To3RectangleAndTheBarsAreBlack) {
  FillCanvas(screen);
  for (int y = 0; y < Screen::kHeight; ++y) {
    for (int x = 0; x < Screen::kWidth; ++x) ASSERT_TRUE(screen.PixelLit(x, y));
  }
  // The sizes cover each shape at 4 to 3: 1280 by 960 fits exactly, 1300 by 1000 leaves 25 rows
  // for bars above and below, and the last two leave bars at the sides. At 700 by 400 the picture
  // is about 533 wide, narrower than the canvas.
  for (const WindowSize size : {WindowSize{1280, 960}, {1300, 1000}, {1600, 1000}, {700, 400}}) {
    testing::TestWindow window(size);
    window.platform().Present(screen);
    const Frame frame = window.platform().display().ReadFrame();
    const PixelRect picture = FitCanvas(size.width, size.height).picture;
    int wrong = 0;
    for (int y = 0; y < frame.height; ++y) {
      for (int x = 0; x < frame.width; ++x) {
        const bool inside =
            x >= picture.x && x < picture.x + picture.width && y >= picture.y && y < picture.y + picture.height;
        if (frame.At(x, y) != (inside ? kWhite : kBlack)) ++wrong;
      }
    }
    EXPECT_EQ(wrong, 0) << size.width << " by " << size.height;
  }
}

// 1152 by 864 too, 1.8 times across: smoothing that enlarged there spread
// each one-pixel line into grey. (Below that a canvas pixel spans less than
// two window pixels, and one of its edges may fall in each of them.)
TEST_F(DisplayTest, EveryCanvasPixelShowsInItsPlaceAtAnySizeOf1Point8TimesTheCanvasOrMore) {
  DrawPattern(screen);
  for (const WindowSize size : {WindowSize{1280, 960}, {1300, 1000}, {1600, 1000}, {2000, 1500}, {1152, 864}}) {
    testing::TestWindow window(size);
    window.platform().Present(screen);
    ExpectPictureShows(window.platform().display().ReadFrame(), screen);
  }
}

TEST_F(DisplayTest, AResizedWindowIsRedrawnToItsNewSizeWhileWaiting) {
  testing::TestWindow window({1280, 960});
  DrawPattern(screen);
  window.platform().Present(screen);
  // Present is not called again after this, so the new frame can only come from WaitForKey. The
  // space is queued after the resize and lets the wait return once the resize has been handled.
  SDL_SetWindowSize(window.platform().display().window(), 1600, 1000);
  testing::Push(testing::TextTyped(" "));
  EXPECT_EQ(window.platform().WaitForKey(), CharacterKey(' '));
  const Frame frame = window.platform().display().ReadFrame();
  ASSERT_EQ(frame.width, 1600);
  ASSERT_EQ(frame.height, 1000);
  ExpectPictureShows(frame, screen);
}

TEST_F(DisplayTest, AltEnterSwitchesBetweenWindowAndFullScreenAndIsNoKey) {
  testing::TestWindow window({1280, 960});
  WindowPlatform& platform = window.platform();
  platform.Present(screen);
  auto full_screen = [&] {
    // This SDL flag has more than one bit and includes that of SDL_WINDOW_FULLSCREEN, so the whole
    // mask is compared and not just tested for non-zero.
    return (SDL_GetWindowFlags(platform.display().window()) & SDL_WINDOW_FULLSCREEN_DESKTOP) ==
           SDL_WINDOW_FULLSCREEN_DESKTOP;
  };
  testing::Push(testing::KeyPress(SDL_SCANCODE_RETURN, KMOD_LALT));
  // Gives the wait a key to return. If Alt+Enter counted as a key, the wait would return that
  // first and not kBackKey.
  testing::Push(testing::KeyPress(SDL_SCANCODE_BACKSPACE));
  EXPECT_EQ(platform.WaitForKey(), kBackKey);
  EXPECT_TRUE(full_screen());
  testing::Push(testing::KeyPress(SDL_SCANCODE_RETURN, KMOD_LALT));
  testing::Push(testing::KeyPress(SDL_SCANCODE_BACKSPACE));
  EXPECT_EQ(platform.WaitForKey(), kBackKey);
  EXPECT_FALSE(full_screen());
}

TEST_F(DisplayTest, ClosingTheWindowEndsTheRunWithStatusZero) {
  testing::TestWindow window;
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  testing::Push(quit);
  try {
    window.platform().WaitForKey();
    // Reached only if nothing was thrown; an exception of a type other than RunEnd passes the
    // catch and fails the test as well.
    FAIL() << "the wait returned a key";
  } catch (const RunEnd& end) {
    EXPECT_EQ(end.exit_status, 0);
    EXPECT_TRUE(end.report.empty());
  }
}

}  // namespace
}  // namespace tessalum
