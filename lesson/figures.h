// The line figures that lessons draw right of their text, each from the
// current record's fields, and where on the canvas they lie.
#pragma once

#include <array>
#include <string_view>

#include "console/screen.h"

namespace tessalum {

struct CanvasPoint {
  int x;
  int y;
};

// The points a polyline or circle record joins, on the canvas: two to four
// of its four points, as a point that repeats the one before it ends the chain.
struct PolylinePoints {
  std::array<CanvasPoint, 4> points;
  int count;
};
PolylinePoints PolylineOf(std::string_view record);

// A grid record on the canvas: its edges and where its axes cross.
struct GridFigure {
  int left;
  int right;
  int top;
  int bottom;
  CanvasPoint axes;
};
GridFigure GridOf(std::string_view record);

// The circle of every circle record: centre (460, 54), radius 48.
void DrawFixedCircle(Screen& screen);

// Up to three joined segments through the record's points.
void DrawPolyline(Screen& screen, std::string_view record);

// Grid lines 8 pixels apart across and 7 apart down, then the two axes.
void DrawGrid(Screen& screen, std::string_view record);
// The two axes of a grid, from edge to edge.
void DrawGridAxes(Screen& screen, const GridFigure& grid);

}  // namespace tessalum
