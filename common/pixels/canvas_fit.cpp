/*
 * Integer arithmetic that places the canvas in a window as the largest centred 4:3 picture, and
 * picks the size a window opens at.
 */
#include "common/pixels/canvas_fit.h"

#include <algorithm>

#include "console/screen.h"

namespace tessalum {

CanvasFit FitCanvas(int output_width, int output_height) {
  CanvasFit fit;
  PixelRect& picture = fit.picture;
  if (output_width * 3 <= output_height * 4) {
    picture.width = output_width;
    picture.height = (output_width * 3 + 2) / 4;
  } else {
    picture.height = output_height;
    picture.width = (output_height * 4 + 1) / 3;
  }
  picture.x = (output_width - picture.width) / 2;
  picture.y = (output_height - picture.height) / 2;
  // Rounds up: a 1152 by 864 picture gives 2 across (1280) and 5 down (1000). The floor of 1
  // covers a window of no size.
  fit.scale_x = std::max(1, (picture.width + Screen::kWidth - 1) / Screen::kWidth);
  fit.scale_y = std::max(1, (picture.height + Screen::kHeight - 1) / Screen::kHeight);
  return fit;
}

WindowSize InitialWindowSize(WindowSize usable_desktop) {
  constexpr int kComfortableWidth = 1280;
  constexpr int kSmallestWidth = 320;
  // Nine tenths of the desktop leave room for the window's frame and panels.
  const int width =
      std::min({kComfortableWidth, usable_desktop.width * 9 / 10, usable_desktop.height * 9 / 10 * 4 / 3});
  // The smallest width wins even over the desktop's, so a desktop given as zero yields 320 by 240.
  const int chosen = std::max(kSmallestWidth, width);
  return {chosen, chosen * 3 / 4};
}

}  // namespace tessalum
