/*
 * Converts the number fields of polyline and grid records to canvas coordinates and draws them on
 * the Screen as straight lines. PolylineOf and GridOf only convert; DrawPolyline and DrawGrid call
 * them and then draw. Nothing is kept between calls, so the same record gives the same figure each
 * time.
 */
#include "lesson/figures.h"

#include "lesson/record.h"

namespace tessalum {

namespace {

// These are canvas coordinates already: kFigureLeft is not added to them.
constexpr int kCircleX = 460;
constexpr int kCircleY = 54;
constexpr int kCircleRadius = 48;
// A grid's lines: a horizontal one every 8 pixels down, a vertical one every
// 7 across.
constexpr int kGridStepDown = 8;
constexpr int kGridStepAcross = 7;

struct FieldPoint {
  double x;
  double y;
  bool operator==(const FieldPoint&) const = default;
};

FieldPoint PointOf(std::string_view record, int index) {
  return {FieldNumber(record, field::kPointX[index]), FieldNumber(record, field::kPointY[index])};
}

// The offset is added before rounding, so a fraction in the field is rounded once, at its final
// place. Only x is shifted.
CanvasPoint OnCanvas(FieldPoint point) { return {RoundToWhole(point.x + kFigureLeft), RoundToWhole(point.y)}; }

int FigureX(std::string_view record, Field field, int origin) {
  return RoundToWhole(FieldNumber(record, field) + origin);
}

}  // namespace

PolylinePoints PolylineOf(std::string_view record) {
  // The stop test compares the numbers as read, before the offset is added.
  PolylinePoints polyline{{OnCanvas(PointOf(record, 0)), OnCanvas(PointOf(record, 1))}, 2};
  // The first two points are taken even when they are equal, so count is at least 2. Points A, B,
  // B, C give a count of 2: the chain stops at the repeated B and C is not looked at.
  for (int index = 2; index < 4; ++index) {
    const FieldPoint point = PointOf(record, index);
    if (point == PointOf(record, index - 1)) break;
    polyline.points[static_cast<std::size_t>(polyline.count++)] = OnCanvas(point);
  }
  return polyline;
}

// The right edge is measured from an origin of its own, the left edge and the vertical axis from
// kFigureLeft.
GridFigure GridOf(std::string_view record) {
  return {FigureX(record, field::kGridLeft, kFigureLeft),
          FigureX(record, field::kGridRight, kGridRightEdgeOrigin),
          FieldWhole(record, field::kGridTop),
          FieldWhole(record, field::kGridBottom),
          {FigureX(record, field::kVerticalAxisX, kFigureLeft), FieldWhole(record, field::kHorizontalAxisY)}};
}

void DrawFixedCircle(Screen& screen) { screen.DrawCircle(kCircleX, kCircleY, kCircleRadius); }

void DrawPolyline(Screen& screen, std::string_view record) {
  const PolylinePoints polyline = PolylineOf(record);
  for (std::size_t i = 1; i < static_cast<std::size_t>(polyline.count); ++i) {
    const CanvasPoint from = polyline.points[i - 1];
    const CanvasPoint to = polyline.points[i];
    screen.DrawLine(from.x, from.y, to.x, to.y);
  }
}

void DrawGrid(Screen& screen, std::string_view record) {
  const GridFigure grid = GridOf(record);
  // An edge gets a line here only if the step lands on it: top 0 and bottom 20 give rows 0, 8 and
  // 16.
  for (int y = grid.top; y <= grid.bottom; y += kGridStepDown) screen.DrawLine(grid.left, y, grid.right, y);
  for (int x = grid.left; x <= grid.right; x += kGridStepAcross) screen.DrawLine(x, grid.top, x, grid.bottom);
  DrawGridAxes(screen, grid);
}

void DrawGridAxes(Screen& screen, const GridFigure& grid) {
  screen.DrawLine(grid.left, grid.axes.y, grid.right, grid.axes.y);
  screen.DrawLine(grid.axes.x, grid.top, grid.axes.x, grid.bottom);
}

}  // namespace tessalum
