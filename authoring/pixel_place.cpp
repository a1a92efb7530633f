/*
 * Describes one canvas pixel as three lines of text: its cell is found first, then that cell's
 * corner, and the printed offsets come from subtracting the origins that label and figure fields
 * count from.
 */
#include "authoring/pixel_place.h"

#include <cstdio>

#include "authoring/figure_records.h"
#include "console/screen.h"
#include "lesson/record.h"

namespace tessalum::authoring {

namespace {

// A field value as the course writes it: three digits, or '-' and two.
std::string FieldValue(int value) {
  char digits[16];
  // The sign takes one of the three places, so 7 gives "007" and -7 gives "-07".
  std::snprintf(digits, sizeof digits, value < 0 ? "-%02d" : "%03d", value < 0 ? -value : value);
  return digits;
}

}  // namespace

std::string DescribePixel(CanvasPoint pixel) {
  const Cell cell = CellOf(pixel);
  const CanvasPoint corner = CornerOf(cell);
  // Both ends of the printed ranges lie inside the cell, hence one less than its size.
  const int last = Screen::kCellSize - 1;
  char text[512];
  // The strings from FieldValue live until this whole statement ends, so their c_str pointers hold
  // during the call.
  std::snprintf(text, sizeof text,
                "pixel (%d,%d) is in the cell [%d,%d]: row %d, column %d (x %d to %d, y %d to %d)\n"
                "a label from that cell: row %02d, column offset %02d (column - %d), or @label [%d,%d] |TEXT\n"
                "figure fields: x %s (x - %d), %s as a grid's right edge (x - %d), y %s\n",
                pixel.x, pixel.y, cell.row, cell.column, cell.row, cell.column, corner.x, corner.x + last, corner.y,
                corner.y + last, cell.row, cell.column - kLabelColumnOrigin, kLabelColumnOrigin, cell.row, cell.column,
                FieldValue(pixel.x - kFigureLeft).c_str(), kFigureLeft,
                FieldValue(pixel.x - kGridRightEdgeOrigin).c_str(), kGridRightEdgeOrigin, FieldValue(pixel.y).c_str());
  return text;
}

}  // namespace tessalum::authoring
