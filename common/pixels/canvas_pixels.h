// The canvas's bits as pixels, for every front-end and picture that shows it
// as an image: each its own pixel type, one unpacking rule.
#pragma once

#include <cstdint>

#include "console/screen.h"

namespace tessalum {

// Calls `paint(lit)` for each of the 640 pixels of canvas line `y`, left to
// right.
template <typename Paint>
void UnpackCanvasLine(const Screen& screen, int y, Paint&& paint) {
  for (int column = 1; column <= Screen::kColumns; ++column) {
    const std::uint8_t bits = screen.CellPixels(y, column);
    for (int bit = 7; bit >= 0; --bit) paint(((bits >> bit) & 1) != 0);
  }
}

// Calls `paint(lit)` for each pixel of the canvas, line by line from the top.
template <typename Paint>
void UnpackCanvas(const Screen& screen, Paint&& paint) {
  for (int y = 0; y < Screen::kHeight; ++y) UnpackCanvasLine(screen, y, paint);
}

}  // namespace tessalum
