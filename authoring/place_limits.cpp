/*
 * Decides whether a point or a label cell lies where a lesson can put it, and words the complaint
 * when it doesn't. The two pixel areas share their right, top and bottom limits and differ only in
 * how far left their x field reaches. A check that returns nullopt has passed; a returned string
 * is the whole reason.
 */
#include "authoring/place_limits.h"

#include "console/console.h"
#include "console/screen.h"
#include "lesson/record.h"

namespace tessalum::authoring {

namespace {

constexpr int kCoordinateWidth = 3;  // the digits of an x or y field

std::string Range(int low, int high) { return std::to_string(low) + " to " + std::to_string(high); }

std::string PointText(CanvasPoint point) { return "(" + std::to_string(point.x) + "," + std::to_string(point.y) + ")"; }

// The lowest number a field of this width can hold, added to the field's origin, gives the
// leftmost pixel. The bounds are inclusive, hence the - 1 on width and height.
PixelArea AreaFrom(int x_origin) {
  return {x_origin + LowestFieldValue(kCoordinateWidth), Screen::kWidth - 1, 0, Screen::kHeight - 1};
}

}  // namespace

PixelArea FigurePointArea() { return AreaFrom(kFigureLeft); }

PixelArea GridRightEdgeArea() { return AreaFrom(kGridRightEdgeOrigin); }

std::optional<std::string> PointOutside(std::string_view what, CanvasPoint point, const PixelArea& area) {
  if (point.x >= area.left && point.x <= area.right && point.y >= area.top && point.y <= area.bottom) {
    return std::nullopt;
  }
  return std::string(what) + " " + PointText(point) + " is outside the pixels it can lie on: x " +
         Range(area.left, area.right) + ", y " + Range(area.top, area.bottom);
}

std::array<NamedPlace, 3> GridPlaces(const GridFigure& grid) {
  // The right edge gets its own area because its field counts from another origin than the left
  // edge and the axes.
  return {{{"the grid's top left corner", {grid.left, grid.top}, FigurePointArea()},
           {"the grid's bottom right corner", {grid.right, grid.bottom}, GridRightEdgeArea()},
           {"the grid's axes crossing", grid.axes, FigurePointArea()}}};
}

std::string PointName(std::size_t index) { return "point " + std::to_string(index + 1); }

std::optional<std::string> LabelCellOutside(Cell cell) {
  if (cell.row >= 1 && cell.row <= Screen::kRows && cell.column >= kLabelColumnOrigin &&
      cell.column <= kLastOverlayColumn) {
    return std::nullopt;
  }
  return "the label's cell [" + std::to_string(cell.row) + "," + std::to_string(cell.column) +
         "] is outside the cells a label can start in: rows " + Range(1, Screen::kRows) + ", columns " +
         Range(kLabelColumnOrigin, kLastOverlayColumn);
}

}  // namespace tessalum::authoring
