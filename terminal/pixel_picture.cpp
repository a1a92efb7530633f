/*
 * Produces the grey bytes of any rectangle of the enlarged picture, and finds where two packed
 * canvases differ. PicturePart goes down the rectangle line by line: PaintLine widens a canvas
 * line into a buffer as wide as the whole picture and cuts out the wanted columns, and the further
 * lines of that canvas line are copied from the line above.
 */
#include "terminal/pixel_picture.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "common/pixels/canvas_pixels.h"

namespace tessalum {

namespace {

// The picture's line `y` within `part`, into `line`; `whole` holds a line
// of the whole picture's width.
void PaintLine(const Screen& screen, const PixelFit& fit, PixelRect part, int y, std::uint8_t* whole,
               std::uint8_t* line) {
  const int canvas_y = y - fit.top;
  if (canvas_y < 0 || canvas_y >= Screen::kHeight * fit.scale_y) {
    std::memset(line, 0, static_cast<std::size_t>(part.width));
    return;
  }
  const int canvas_line = canvas_y / fit.scale_y;
  std::uint8_t* out = whole + fit.left;
  UnpackCanvasLine(screen, canvas_line, [&out, &fit](bool lit) {
    const std::uint8_t value = lit ? 255 : 0;
    for (int copy = 0; copy < fit.scale_x; ++copy) *out++ = value;
  });
  std::memcpy(line, whole + part.x, static_cast<std::size_t>(part.width));
}

}  // namespace

GreyImage PicturePart(const Screen& screen, const PixelFit& fit, PixelRect part) {
  GreyImage image{part.width, part.height, {}};
  image.pixels.resize(static_cast<std::size_t>(part.width) * static_cast<std::size_t>(part.height));
  // The margins beside the canvas stay black.
  std::vector<std::uint8_t> whole(static_cast<std::size_t>(fit.area_width), 0);
  for (int row = 0; row < part.height; ++row) {
    std::uint8_t* line = image.pixels.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(part.width);
    // The lines that show one canvas line are alike: copy the first of them.
    const int y = part.y + row;
    const bool repeats =
        row > 0 && y > fit.top && (y - fit.top) % fit.scale_y != 0 && y < fit.top + Screen::kHeight * fit.scale_y;
    if (repeats) {
      std::memcpy(line, line - part.width, static_cast<std::size_t>(part.width));
    } else {
      PaintLine(screen, fit, part, y, whole.data(), line);
    }
  }
  return image;
}

PixelRect ChangedCanvas(const std::uint8_t* before, const std::uint8_t* after) {
  int top = Screen::kHeight, bottom = -1, left = Screen::kColumns, right = -1;
  for (int y = 0; y < Screen::kHeight; ++y) {
    const std::uint8_t* was = before + y * Screen::kColumns;
    const std::uint8_t* is = after + y * Screen::kColumns;
    if (std::memcmp(was, is, Screen::kColumns) == 0) continue;
    top = std::min(top, y);
    bottom = y;
    // The memcmp found a difference in this line, so both scans stop within it and need no bounds
    // check.
    int first = 0;
    while (was[first] == is[first]) ++first;
    int last = Screen::kColumns - 1;
    while (was[last] == is[last]) --last;
    left = std::min(left, first);
    right = std::max(right, last);
  }
  if (bottom < 0) return {};
  // left and right are byte columns, both included, and a byte stands for kCellSize pixels across.
  // Changes in bytes 3 to 5 give x 3 * kCellSize and a width of 3 * kCellSize.
  return {left * Screen::kCellSize, top, (right - left + 1) * Screen::kCellSize, bottom - top + 1};
}

}  // namespace tessalum
