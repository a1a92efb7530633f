#include "terminal/pixel_fit.h"

#include <gtest/gtest.h>

namespace tessalum {
namespace {

TEST(FitPixelsTest, WholeNumbersNearestTo4To3CentredInTheCells) {
  struct Case {
    CellPixelSize cell;
    int rows;
    std::optional<PixelFit> expected;
  };
  const Case cases[] = {
      {{8, 16}, 25, PixelFit{{8, 16}, 640, 400, 1, 2, 0, 0}},
      {{8, 16}, 24, PixelFit{{8, 16}, 640, 384, 1, 1, 0, 92}},  // too low for two lines a pixel: the cells' own
      {{9, 19}, 25, PixelFit{{9, 19}, 720, 475, 1, 2, 40, 37}},
      {{16, 40}, 25, PixelFit{{16, 40}, 1280, 1000, 2, 5, 0, 0}},
      {{20, 20}, 25, PixelFit{{20, 20}, 1600, 500, 1, 2, 480, 50}},
      {{24, 48}, 25, PixelFit{{24, 48}, 1920, 1200, 2, 5, 320, 100}},  // 3 across would need 7 down
      {{7, 14}, 25, std::nullopt},                                     // narrower than the canvas
      {{8, 8}, 24, std::nullopt},                                      // lower than the canvas
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FitPixels(c.cell, c.rows), c.expected) << c.cell.width << " by " << c.cell.height << ", " << c.rows;
  }
}

TEST(SixelPartTest, WholeCellsAndBandsAboveTheLastLine) {
  const PixelFit cells8by16 = *FitPixels({8, 16}, 25);
  const PixelFit cells9by19 = *FitPixels({9, 19}, 25);
  struct Case {
    const PixelFit* fit;
    PixelRect canvas;
    int terminal_rows;
    std::optional<PixelRect> expected;
  };
  const Case cases[] = {
      {&cells8by16, {8, 8, 8, 8}, 25, PixelRect{8, 16, 8, 18}},         // one cell, made three bands
      {&cells8by16, {3, 9, 2, 1}, 25, PixelRect{0, 16, 8, 18}},         // widened to its cell
      {&cells8by16, {0, 16, 640, 176}, 25, PixelRect{0, 0, 640, 384}},  // would reach row 25: starts higher
      {&cells8by16, {0, 192, 640, 8}, 25, std::nullopt},                // row 25 itself
      {&cells8by16, {0, 192, 640, 8}, 26, PixelRect{0, 352, 640, 48}},  // on a taller terminal, bands end with the area
      {&cells9by19, {0, 0, 8, 8}, 25, PixelRect{36, 19, 18, 42}},       // the canvas begins 40 by 37 in
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SixelPartAtCursor(*c.fit, c.canvas, c.terminal_rows), c.expected)
        << c.canvas.x << "," << c.canvas.y << " " << c.canvas.width << "x" << c.canvas.height;
  }
}

}  // namespace
}  // namespace tessalum
