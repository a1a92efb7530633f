/*
 * Builds fixed-length figure and label records by starting from a blank record with its tag and
 * overwriting one numeric field at a time. A place is first tested against the pixels or cells it
 * may occupy, then its offset from the field's origin is tested against what the field's width can
 * hold. The first failure sets the error text and gives nullopt, so a half-filled record does not
 * reach the caller.
 */
#include "authoring/figure_records.h"

#include <algorithm>
#include <cstdio>

#include "authoring/place_limits.h"
#include "console/screen.h"
#include "lesson/record.h"

namespace tessalum::authoring {

namespace {

// What a field of one, two or three characters can hold, indexed by its
// width less one: a negative value gives one character to its sign.
constexpr int kMinimumFieldValue[] = {0, -9, -99};
constexpr int kMaximumFieldValue[] = {9, 99, 999};

// The field's digits: zero-padded, a negative value as '-' and its digits.
std::optional<std::string> FieldDigits(int value, Field field) {
  // The width indexes the tables above, so it must be 1 to 3. At width 3, 7 becomes "007" and -7
  // becomes "-07"; at width 1 a negative value is refused, as there is no room for its sign.
  const auto width = static_cast<std::size_t>(field.width);
  if (value < kMinimumFieldValue[width - 1] || value > kMaximumFieldValue[width - 1]) return std::nullopt;
  char digits[16];
  if (value < 0) {
    std::snprintf(digits, sizeof digits, "-%0*d", field.width - 1, -value);
  } else {
    std::snprintf(digits, sizeof digits, "%0*d", field.width, value);
  }
  return std::string(digits);
}

// The origin is added back, so the message speaks in the caller's coordinates: three characters
// from origin 260 give "161 to 1259".
std::string RangeWord(int value, Field field, int origin) {
  const auto width = static_cast<std::size_t>(field.width);
  return std::to_string(kMinimumFieldValue[width - 1] + origin) + " to " +
         std::to_string(kMaximumFieldValue[width - 1] + origin) + " (it is " + std::to_string(value) + ")";
}

// Writes value - origin into the field; false, with `error` naming `what`,
// when it does not fit.
bool PutField(std::string& record, Field field, int value, int origin, const std::string& what, std::string& error) {
  const std::optional<std::string> digits = FieldDigits(value - origin, field);
  if (!digits) {
    error = what + " must be " + RangeWord(value, field, origin) + " to fit its field";
    return false;
  }
  // Columns count from 1, string positions from 0. The digits fill the field's whole width, so the
  // replacement keeps the record's length and the fields after it in place.
  record.replace(static_cast<std::size_t>(field.first_column - 1), digits->size(), *digits);
  return true;
}

std::string EmptyRecord(std::string_view tag) {
  std::string record(tag);
  record.resize(kRecordLength, ' ');
  return record;
}

bool Inside(std::string_view what, CanvasPoint point, const PixelArea& area, std::string& error) {
  const std::optional<std::string> outside = PointOutside(what, point, area);
  if (outside) error = *outside;
  return !outside;
}

}  // namespace

int LowestFieldValue(int width) { return kMinimumFieldValue[static_cast<std::size_t>(width - 1)]; }

// Division rounds towards zero, so the pixel must not be negative: x -1 would land in column 1.
// With cells of 8 pixels, x 17, y 8 is row 2, column 3, and CornerOf gives back x 16, y 8.
Cell CellOf(CanvasPoint pixel) { return {pixel.y / Screen::kCellSize + 1, pixel.x / Screen::kCellSize + 1}; }

CanvasPoint CornerOf(Cell cell) { return {(cell.column - 1) * Screen::kCellSize, (cell.row - 1) * Screen::kCellSize}; }

std::optional<std::string> PolylineRecord(std::string_view tag, std::span<const CanvasPoint> points,
                                          std::string& error) {
  if (points.empty() || points.size() > 4) {
    error = "a line or circle takes one to four points";
    return std::nullopt;
  }
  std::string record = EmptyRecord(tag);
  // All four slots are filled: three points are written as first, second, third, third, and a
  // single point four times over.
  for (std::size_t i = 0; i < 4; ++i) {
    const CanvasPoint point = points[std::min(i, points.size() - 1)];
    // Only the caller's own points are tested, not the repeats that fill the spare slots. A second
    // point equal to the first is let through, as the test starts at the third.
    if (i > 1 && i < points.size() && point.x == points[i - 1].x && point.y == points[i - 1].y) {
      error = "point " + std::to_string(i + 1) + " repeats the point before it, which ends the figure there";
      return std::nullopt;
    }
    const std::string name = PointName(std::min(i, points.size() - 1));
    if (!Inside(name, point, FigurePointArea(), error) ||
        !PutField(record, field::kPointX[i], point.x, kFigureLeft, "x of " + name, error) ||
        !PutField(record, field::kPointY[i], point.y, 0, "y of " + name, error)) {
      return std::nullopt;
    }
  }
  return record;
}

std::optional<std::string> GridRecord(const GridFigure& grid, std::string& error) {
  for (const NamedPlace& place : GridPlaces(grid)) {
    if (!Inside(place.what, place.point, place.area, error)) return std::nullopt;
  }
  std::string record = EmptyRecord(tag::kGrid);
  // The chain stops at the first field that does not fit, so the error names that one. The right
  // edge is measured from an origin of its own, unlike the other x values.
  if (PutField(record, field::kVerticalAxisX, grid.axes.x, kFigureLeft, "the vertical axis's x", error) &&
      PutField(record, field::kHorizontalAxisY, grid.axes.y, 0, "the horizontal axis's y", error) &&
      PutField(record, field::kGridLeft, grid.left, kFigureLeft, "the left edge's x", error) &&
      PutField(record, field::kGridRight, grid.right, kGridRightEdgeOrigin, "the right edge's x", error) &&
      PutField(record, field::kGridTop, grid.top, 0, "the top edge's y", error) &&
      PutField(record, field::kGridBottom, grid.bottom, 0, "the bottom edge's y", error)) {
    return record;
  }
  return std::nullopt;
}

std::optional<std::string> LabelRecord(Cell cell, std::string_view text, std::string& error) {
  if (text.size() > static_cast<std::size_t>(field::kLabelText.width)) {
    error = "a label holds at most " + std::to_string(field::kLabelText.width) + " characters";
    return std::nullopt;
  }
  if (const std::optional<std::string> outside = LabelCellOutside(cell)) {
    error = *outside;
    return std::nullopt;
  }
  std::string record = EmptyRecord(tag::kLabel);
  if (!PutField(record, field::kLabelRow, cell.row, 0, "the label's row", error) ||
      !PutField(record, field::kLabelColumnOffset, cell.column, kLabelColumnOrigin, "the label's column", error)) {
    return std::nullopt;
  }
  // The length test above keeps the text within its field; a shorter text leaves the rest of the
  // field blank.
  record.replace(static_cast<std::size_t>(field::kLabelText.first_column - 1), text.size(), text);
  return record;
}

}  // namespace tessalum::authoring
