/*
 * Builds the 1280 by 960 picture by looking up, for each display pixel, the one canvas pixel it
 * falls on, so no greys are blended in. The overlay is a separate step on a finished picture: its
 * loops run to the display constants, so the image passed in must have that size.
 */
#include "authoring/display_image.h"

#include <algorithm>

namespace tessalum::authoring {

GreyImage DisplayImage(const Screen& screen) {
  const GreyImage canvas = CanvasImage(screen);
  GreyImage display{kDisplayWidth, kDisplayHeight, {}};
  display.pixels.resize(static_cast<std::size_t>(kDisplayWidth * kDisplayHeight));
  for (int y = 0; y < kDisplayHeight; ++y) {
    const int canvas_y = y * canvas.height / kDisplayHeight;
    for (int x = 0; x < kDisplayWidth; ++x) {
      const int canvas_x = x * canvas.width / kDisplayWidth;
      display.pixels[static_cast<std::size_t>(y * kDisplayWidth + x)] =
          canvas.pixels[static_cast<std::size_t>(canvas_y * canvas.width + canvas_x)];
    }
  }
  return display;
}

namespace {

constexpr std::uint8_t kCellLine = 72;
constexpr std::uint8_t kTenthLine = 150;

void Lighten(GreyImage& image, int x, int y, std::uint8_t grey) {
  std::uint8_t& pixel = image.pixels[static_cast<std::size_t>(y * image.width + x)];
  // Taking the larger value keeps lit pixels white and lets the brighter grey win where two lines
  // cross, in whichever order they are drawn.
  pixel = std::max(pixel, grey);
}

// The first display line of canvas line y: DisplayImage takes display line
// d from canvas line d * 200 / 960.
int FirstDisplayLine(int canvas_y) { return (canvas_y * kDisplayHeight + Screen::kHeight - 1) / Screen::kHeight; }

}  // namespace

void OverlayCellGrid(GreyImage& display) {
  constexpr int kDisplayCellWidth = kDisplayWidth / Screen::kColumns;
  for (int column = 1; column < Screen::kColumns; ++column) {
    const std::uint8_t grey = column % 10 == 0 ? kTenthLine : kCellLine;
    for (int y = 0; y < kDisplayHeight; ++y) Lighten(display, column * kDisplayCellWidth, y, grey);
  }
  for (int row = 1; row < Screen::kRows; ++row) {
    const std::uint8_t grey = row % 5 == 0 ? kTenthLine : kCellLine;
    const int y = FirstDisplayLine(row * Screen::kCellSize);
    for (int x = 0; x < kDisplayWidth; ++x) Lighten(display, x, y, grey);
  }
}

}  // namespace tessalum::authoring
