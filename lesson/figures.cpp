#include "lesson/figures.h"

#include "lesson/record.h"

namespace tessalum {

namespace {

constexpr int kCircleX = 460;
constexpr int kCircleY = 54;
constexpr int kCircleRadius = 48;
constexpr int kHorizontalSpacing = 8;
constexpr int kVerticalSpacing = 7;

struct FieldPoint {
  double x;
  double y;
  bool operator==(const FieldPoint&) const = default;
};

FieldPoint PointOf(std::string_view record, int index) {
  return {FieldNumber(record, field::kPointX[index]), FieldNumber(record, field::kPointY[index])};
}

void DrawSegment(Screen& screen, FieldPoint from, FieldPoint to) {
  screen.DrawLine(RoundToWhole(from.x + kFigureLeft), RoundToWhole(from.y), RoundToWhole(to.x + kFigureLeft),
                  RoundToWhole(to.y));
}

int FigureX(std::string_view record, Field field, int origin) {
  return RoundToWhole(FieldNumber(record, field) + origin);
}

}  // namespace

void DrawFixedCircle(Screen& screen) { screen.DrawCircle(kCircleX, kCircleY, kCircleRadius); }

void DrawPolyline(Screen& screen, std::string_view record) {
  // The stop tests compare the numbers as read, before the offset is added.
  FieldPoint previous = PointOf(record, 0);
  FieldPoint current = PointOf(record, 1);
  DrawSegment(screen, previous, current);
  for (int index = 2; index < 4; ++index) {
    previous = current;
    current = PointOf(record, index);
    if (current == previous) return;
    DrawSegment(screen, previous, current);
  }
}

void DrawGrid(Screen& screen, std::string_view record) {
  const int axis_x = FigureX(record, field::kVerticalAxisX, kFigureLeft);
  const int axis_y = FieldWhole(record, field::kHorizontalAxisY);
  const int left = FigureX(record, field::kGridLeft, kFigureLeft);
  const int right = FigureX(record, field::kGridRight, kGridRightEdgeOrigin);
  const int top = FieldWhole(record, field::kGridTop);
  const int bottom = FieldWhole(record, field::kGridBottom);
  for (int y = top; y <= bottom; y += kHorizontalSpacing) screen.DrawLine(left, y, right, y);
  for (int x = left; x <= right; x += kVerticalSpacing) screen.DrawLine(x, top, x, bottom);
  screen.DrawLine(left, axis_y, right, axis_y);
  screen.DrawLine(axis_x, top, axis_x, bottom);
}

}  // namespace tessalum
