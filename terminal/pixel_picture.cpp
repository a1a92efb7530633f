#include "terminal/pixel_picture.h"

#include <algorithm>
#include <cstring>

namespace tessalum {

namespace {

// The picture's line `y` within `part`, into `line`.
void PaintLine(const Screen& screen, const PixelFit& fit, PictureRect part, int y, std::uint8_t* line) {
  std::memset(line, 0, static_cast<std::size_t>(part.width));
  const int canvas_y = y - fit.top;
  if (canvas_y < 0 || canvas_y >= Screen::kHeight * fit.scale_y) return;
  const int canvas_line = canvas_y / fit.scale_y;
  for (int x = std::max(part.x, fit.left); x < std::min(part.x + part.width, fit.left + Screen::kWidth * fit.scale_x);
       ++x) {
    const int canvas_x = (x - fit.left) / fit.scale_x;
    const std::uint8_t bits = screen.CellPixels(canvas_line, canvas_x / Screen::kCellSize + 1);
    if ((bits >> (7 - canvas_x % Screen::kCellSize)) & 1) line[x - part.x] = 255;
  }
}

}  // namespace

GreyImage PicturePart(const Screen& screen, const PixelFit& fit, PictureRect part) {
  GreyImage image{part.width, part.height, {}};
  image.pixels.resize(static_cast<std::size_t>(part.width) * static_cast<std::size_t>(part.height));
  for (int row = 0; row < part.height; ++row) {
    std::uint8_t* line = image.pixels.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(part.width);
    // The lines that show one canvas line are alike: copy the first of them.
    const int y = part.y + row;
    const bool repeats =
        row > 0 && y > fit.top && (y - fit.top) % fit.scale_y != 0 && y < fit.top + Screen::kHeight * fit.scale_y;
    if (repeats) {
      std::memcpy(line, line - part.width, static_cast<std::size_t>(part.width));
    } else {
      PaintLine(screen, fit, part, y, line);
    }
  }
  return image;
}

PictureRect ChangedCanvas(const std::uint8_t* before, const std::uint8_t* after) {
  int top = Screen::kHeight, bottom = -1, left = Screen::kColumns, right = -1;
  for (int y = 0; y < Screen::kHeight; ++y) {
    const std::uint8_t* was = before + y * Screen::kColumns;
    const std::uint8_t* is = after + y * Screen::kColumns;
    if (std::memcmp(was, is, Screen::kColumns) == 0) continue;
    top = std::min(top, y);
    bottom = y;
    int first = 0;
    while (was[first] == is[first]) ++first;
    int last = Screen::kColumns - 1;
    while (was[last] == is[last]) --last;
    left = std::min(left, first);
    right = std::max(right, last);
  }
  if (bottom < 0) return {};
  return {left * Screen::kCellSize, top, (right - left + 1) * Screen::kCellSize, bottom - top + 1};
}

}  // namespace tessalum
