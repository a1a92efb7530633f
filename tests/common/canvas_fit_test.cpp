#include "common/pixels/canvas_fit.h"

#include <gtest/gtest.h>

namespace tessalum {
namespace {

struct FitCase {
  int output_width;
  int output_height;
  CanvasFit expected;
};

TEST(CanvasFitTest, ThePictureIsTheLargestCentred4To3RectangleUnderWholeNumberEnlargements) {
  const FitCase cases[] = {
      {1280, 960, {2, 5, {0, 0, 1280, 960}}},
      {3200, 2400, {5, 12, {0, 0, 3200, 2400}}},  // both enlargements exact
      {1600, 960, {2, 5, {160, 0, 1280, 960}}},   // bars left and right
      {1280, 1100, {2, 5, {0, 70, 1280, 960}}},   // bars above and below
      {1366, 768, {2, 4, {171, 0, 1024, 768}}},   // a common full screen
      {1152, 864, {2, 5, {0, 0, 1152, 864}}},     // 1.8 times across
      {1920, 1080, {3, 6, {240, 0, 1440, 1080}}},
      {1001, 1000, {2, 4, {0, 124, 1001, 751}}},  // 750.75 rounds up
      {640, 480, {1, 3, {0, 0, 640, 480}}},
      {400, 300, {1, 2, {0, 0, 400, 300}}},  // narrower than the canvas: not enlarged across
  };
  for (const FitCase& fit : cases) {
    EXPECT_EQ(FitCanvas(fit.output_width, fit.output_height), fit.expected)
        << fit.output_width << " by " << fit.output_height;
  }
}

TEST(CanvasFitTest, EachCanvasPixelIsShownAbout2Point4TimesAsTallAsWide) {
  for (const auto& [width, height] : {std::pair{1280, 960}, {1700, 900}, {800, 1400}, {2560, 1440}}) {
    const PixelRect picture = FitCanvas(width, height).picture;
    const double pixel_width = picture.width / 640.0;
    const double pixel_height = picture.height / 200.0;
    EXPECT_NEAR(pixel_height / pixel_width, 2.4, 0.01) << width << " by " << height;
  }
}

TEST(CanvasFitTest, TheWindowOpensAt1280By960OrSmallerToFitTheDesktop) {
  const struct {
    WindowSize desktop;
    int width;
    int height;
  } cases[] = {
      {{1920, 1080}, 1280, 960}, {{1280, 1024}, 1152, 864},  // nine tenths of the width
      {{1600, 1000}, 1200, 900},                             // nine tenths of the height, at 4:3
      {{1024, 768}, 921, 690},   {{200, 150}, 320, 240},     // never smaller than this
  };
  for (const auto& size : cases) {
    const WindowSize chosen = InitialWindowSize(size.desktop);
    EXPECT_EQ(chosen.width, size.width) << size.desktop.width << " by " << size.desktop.height;
    EXPECT_EQ(chosen.height, size.height) << size.desktop.width << " by " << size.desktop.height;
  }
}

}  // namespace
}  // namespace tessalum
