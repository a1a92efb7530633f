/*
 * Works out in whole numbers how far the canvas is enlarged in the cell area, and which rectangle
 * of the picture covers a changed canvas rectangle. FitPixels picks the scales and the centring
 * margins. CellsCovering applies them to a canvas rectangle, and SixelPartAtCursor stretches the
 * result to a height that sixel bands fill.
 */
#include "terminal/pixel_fit.h"

#include <algorithm>

#include "console/screen.h"

namespace tessalum {

namespace {

// The number of lines a pixel takes for `scale_x` columns: 2.4 times as
// many, rounded to the nearest.
int FourByThreeLines(int scale_x) { return (scale_x * 12 + 2) / 5; }

// With cells of 20, pixel 45 gives 40 here and 60 from UpToCell; a multiple of 20 stays as it is
// in both.
int DownToCell(int pixel, int cell) { return pixel / cell * cell; }
int UpToCell(int pixel, int cell) { return (pixel + cell - 1) / cell * cell; }

}  // namespace

std::optional<PixelFit> FitPixels(CellPixelSize cell, int rows) {
  PixelFit fit;
  fit.cell = cell;
  fit.area_width = Screen::kColumns * cell.width;
  fit.area_height = rows * cell.height;
  const int most_x = fit.area_width / Screen::kWidth;
  const int most_y = fit.area_height / Screen::kHeight;
  if (most_x == 0 || most_y == 0) return std::nullopt;
  // With most_x 2 and most_y 4, scale 2 would need 5 lines, so the loop settles on 1 by 2. With
  // most_y 1 even scale 1 needs 2 lines: the loop reaches 0 and both maxima are taken.
  fit.scale_x = most_x;
  while (fit.scale_x > 0 && FourByThreeLines(fit.scale_x) > most_y) --fit.scale_x;
  if (fit.scale_x == 0) {
    fit.scale_x = most_x;
    fit.scale_y = most_y;
  } else {
    fit.scale_y = FourByThreeLines(fit.scale_x);
  }
  fit.left = (fit.area_width - Screen::kWidth * fit.scale_x) / 2;
  fit.top = (fit.area_height - Screen::kHeight * fit.scale_y) / 2;
  return fit;
}

PixelRect CellsCovering(const PixelFit& fit, PixelRect canvas) {
  if (canvas.empty()) return {};
  const int left = DownToCell(fit.left + canvas.x * fit.scale_x, fit.cell.width);
  const int top = DownToCell(fit.top + canvas.y * fit.scale_y, fit.cell.height);
  const int right =
      std::min(fit.area_width, UpToCell(fit.left + (canvas.x + canvas.width) * fit.scale_x, fit.cell.width));
  const int bottom =
      std::min(fit.area_height, UpToCell(fit.top + (canvas.y + canvas.height) * fit.scale_y, fit.cell.height));
  return {left, top, right - left, bottom - top};
}

std::optional<PixelRect> SixelPartAtCursor(const PixelFit& fit, PixelRect canvas, int terminal_rows) {
  const PixelRect part = CellsCovering(fit, canvas);
  // The lowest line a part may end on: above the terminal's last line, in the area.
  const int lowest_end = std::min(fit.area_height, (terminal_rows - 1) * fit.cell.height);
  // A height of 20 becomes 24. The added lines lie below the part and are drawn from the same
  // picture, so they repeat what belongs there.
  const int banded = (part.height + 5) / 6 * 6;
  if (part.y + banded <= lowest_end) return PixelRect{part.x, part.y, part.width, banded};
  const int bottom = part.y + part.height;
  if (bottom > lowest_end) return std::nullopt;
  // The top moves by whole cells so that the cursor can still be placed on it. With cells of 20
  // and a part from 40 to 60, top 20 gives 40 lines, which 6 does not divide, and top 0 gives 60,
  // which it does.
  for (int top = part.y - fit.cell.height; top >= 0; top -= fit.cell.height) {
    if ((bottom - top) % 6 == 0) return PixelRect{part.x, top, part.width, bottom - top};
  }
  return std::nullopt;
}

}  // namespace tessalum
