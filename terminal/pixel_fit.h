// Where the canvas goes in the terminal's 80-column cell area when the
// terminal draws pixels. The picture covers exactly the area; each canvas
// pixel becomes a whole number of terminal pixels in each direction, so every
// edge stays sharp, and the enlarged canvas is centred on black. The canvas
// was made for a 4:3 display, where a pixel is 2.4 times as tall as wide: the
// enlargement comes as near to that as the area allows, and where the area is
// too low for even two lines a pixel, fills what it can (the cells' own
// proportions).
#pragma once

#include <optional>

#include "common/pixels/pixel_rect.h"
#include "terminal/pixel_probe.h"

namespace tessalum {

struct PixelFit {
  CellPixelSize cell;
  int area_width = 0;  // the picture: the cell area, in terminal pixels
  int area_height = 0;
  int scale_x = 1;  // terminal pixels a canvas pixel takes
  int scale_y = 1;
  int left = 0;  // where the enlarged canvas begins in the picture
  int top = 0;
  bool operator==(const PixelFit&) const = default;
};

// The fit for an area of 80 columns by `rows` cells of `cell`, or nothing
// where the area is smaller than the canvas itself.
std::optional<PixelFit> FitPixels(CellPixelSize cell, int rows);

// The picture's pixels that show the canvas pixels of `canvas`, widened to
// whole cells and kept inside the area.
PixelRect CellsCovering(const PixelFit& fit, PixelRect canvas);

// The part of the picture to send as a sixel image placed at the cursor for
// a change of the canvas pixels `canvas`, on a terminal of `terminal_rows`
// rows: whole cells, whole sixel bands of six lines (its top moved up by whole
// cells where need be, so that no band ends in lines it leaves undrawn), and
// above the terminal's last line, since a terminal scrolls when an image
// placed at the cursor reaches that. Nothing where no such part exists: then
// the whole picture is sent from the top left corner with sixel scrolling off.
std::optional<PixelRect> SixelPartAtCursor(const PixelFit& fit, PixelRect canvas, int terminal_rows);

}  // namespace tessalum
