// Where the 640 by 200 canvas goes in a window of any size. The canvas was
// made for a 4:3 display, so each of its pixels is shown 2.4 times as tall as
// wide: the picture is the largest 4:3 rectangle that fits, centred, with
// black bars beside or above and below it. The canvas is first enlarged by
// whole numbers in each direction, each the smallest that reaches the
// picture's size, and only that enlargement is then smoothed down to it: a
// smoothing that only shrinks blends no more than the one output pixel on
// each edge of a canvas pixel, where one that enlarges (1.8 times across at
// 1152 by 864) spreads every line into grey.
#pragma once

#include "common/pixels/pixel_rect.h"

namespace tessalum {

struct CanvasFit {
  int scale_x = 1;  // whole-number enlargement of the canvas, at least the picture's
  int scale_y = 1;
  PixelRect picture;  // where the enlarged canvas is drawn, in output pixels
  bool operator==(const CanvasFit&) const = default;
};

CanvasFit FitCanvas(int output_width, int output_height);

struct WindowSize {
  int width = 0;
  int height = 0;
};

// The size the window opens at: 1280 by 960, or the largest 4:3 size that
// leaves a margin on a desktop too small for that.
WindowSize InitialWindowSize(WindowSize usable_desktop);

}  // namespace tessalum
