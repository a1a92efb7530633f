// The picture the terminal is sent: the canvas enlarged and centred as a
// PixelFit places it, or any rectangle of it.
#pragma once

#include "common/png/png_image.h"
#include "console/screen.h"
#include "terminal/pixel_fit.h"

namespace tessalum {

// The picture's pixels in `part`: 255 where a lit canvas pixel is shown, 0
// elsewhere, the margins around the canvas included.
GreyImage PicturePart(const Screen& screen, const PixelFit& fit, PixelRect part);

// The canvas pixels that differ between two canvases of Screen::CellPixels
// bytes (line by line, 80 a line), as the smallest rectangle holding them.
PixelRect ChangedCanvas(const std::uint8_t* before, const std::uint8_t* after);

}  // namespace tessalum
