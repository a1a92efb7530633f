// Where a lesson can put things, in the author's terms: the pixels that a
// figure's points can lie on and the cells that a label can start in. The
// build of an '@' form refuses a place outside them, and the check reports a
// raw record's place outside them, in the same words.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "authoring/figure_records.h"
#include "lesson/figures.h"

namespace tessalum::authoring {

// The pixels a point of some kind can lie on, x left to right and y top to bottom.
struct PixelArea {
  int left;
  int right;
  int top;
  int bottom;
};

// A point of a polyline, circle or grid: the canvas, but no farther left
// than the x fields reach (x 161).
PixelArea FigurePointArea();
// A grid's right edge, whose field is an offset of its own (from x 211).
PixelArea GridRightEdgeArea();

// Why `point`, called `what` ("point 2", "the grid's top left corner"), is
// outside `area`; nullopt when it is inside.
std::optional<std::string> PointOutside(std::string_view what, CanvasPoint point, const PixelArea& area);

// The places of a grid record, named as findings and errors name them.
struct NamedPlace {
  std::string_view what;
  CanvasPoint point;
  PixelArea area;
};
std::array<NamedPlace, 3> GridPlaces(const GridFigure& grid);

// "point 2": how errors and findings name a polyline's point, counted from 0.
std::string PointName(std::size_t index);

// Why a label cannot start in `cell` (rows 1 to 25, columns 28 to 79); nullopt when it can.
std::optional<std::string> LabelCellOutside(Cell cell);

// Pixel rows of the hint rows 23 to 25, which a page turn does not clear.
inline constexpr int kFirstHintRowPixel = 176;

}  // namespace tessalum::authoring
