// What a terminal that draws pixels shows of the output of a run: sixel
// images and the PNG images of kitty's graphics protocol, each placed at the
// cell where the cursor was last put, on a screen that a clear blanks and
// that scrolls, as xterm's does, when a sixel image reaches its last line.
#pragma once

#include <string_view>

#include "common/png/png_image.h"

namespace tessalum::testing {

struct PictureTerminal {
  int width = 0;  // the screen, in pixels
  int height = 0;
  int cell_width = 0;
  int cell_height = 0;
};

// The screen after all of `output`, 255 for white and 0 for black; its
// `pixels` are empty if an image in it could not be decoded.
GreyImage PictureShown(std::string_view output, const PictureTerminal& terminal);

// The number of images in `output`.
int ImagesIn(std::string_view output);

// `image` with each pixel made `scale_x` wide and `scale_y` high.
GreyImage Enlarged(const GreyImage& image, int scale_x, int scale_y);

// The image of a PNG file's bytes, in 8-bit grey; empty pixels if not one.
GreyImage DecodePng(std::string_view bytes);

}  // namespace tessalum::testing
