/*
 * Turns figure and label records into '@' lines by decoding the fields, writing the line, and
 * building a record again from the same decoded values. Only when that rebuilt record equals the
 * given one is the line used, so a dump loses no bytes. ReadableForm picks the form by the
 * record's command, and AppendReadableSourceLine falls back to the plain line.
 */
#include "authoring/readable_writer.h"

#include <span>

#include "authoring/figure_records.h"
#include "authoring/source_writer.h"
#include "lesson/commands.h"
#include "lesson/figures.h"
#include "lesson/record.h"

namespace tessalum::authoring {

namespace {

std::string PointText(CanvasPoint point) { return "(" + std::to_string(point.x) + "," + std::to_string(point.y) + ")"; }

// The readable line, provided that the record built from it is the record itself.
std::optional<std::string> IfExact(std::string line, const std::optional<std::string>& rebuilt,
                                   std::string_view record) {
  // An empty `rebuilt` means that the builder refused the values, which counts as a mismatch too.
  if (!rebuilt || *rebuilt != record) return std::nullopt;
  return line;
}

std::optional<std::string> PolylineForm(std::string_view record, std::string_view keyword) {
  const PolylinePoints polyline = PolylineOf(record);
  // Only the first `count` entries of the points are taken.
  const std::span<const CanvasPoint> points(polyline.points.data(), static_cast<std::size_t>(polyline.count));
  std::string line = "@" + std::string(keyword);
  for (const CanvasPoint point : points) line += " " + PointText(point);
  // A builder's message is dropped, since a refusal only leads to the plain form.
  std::string ignored;
  return IfExact(line, PolylineRecord(FieldText(record, field::kTag), points, ignored), record);
}

std::optional<std::string> GridForm(std::string_view record) {
  const GridFigure grid = GridOf(record);
  std::string ignored;
  return IfExact("@grid " + PointText({grid.left, grid.top}) + " " + PointText({grid.right, grid.bottom}) + " axes " +
                     PointText(grid.axes),
                 GridRecord(grid, ignored), record);
}

std::optional<std::string> LabelForm(std::string_view record) {
  // The record holds the column as an offset; the '@' line shows the real column, so the origin is
  // added back.
  const Cell cell{FieldWhole(record, field::kLabelRow),
                  FieldWhole(record, field::kLabelColumnOffset) + kLabelColumnOrigin};
  std::string_view text = FieldText(record, field::kLabelText);
  // For a text of blanks the search gives npos, and adding 1 wraps it to 0, leaving an empty text.
  text = text.substr(0, text.find_last_not_of(' ') + 1);
  std::string ignored;
  return IfExact(
      "@label [" + std::to_string(cell.row) + "," + std::to_string(cell.column) + "] |" + SourceCharacters(text),
      LabelRecord(cell, text, ignored), record);
}

}  // namespace

std::optional<std::string> ReadableForm(std::string_view record) {
  // A file's shorter last bytes have no fields to decode.
  if (record.size() != kRecordLength) return std::nullopt;
  const CommandRule* rule = IsCommandRecord(record) ? CommandRuleOf(record) : nullptr;
  if (rule == nullptr) return std::nullopt;
  switch (rule->command) {
    case Command::kPolyline: return PolylineForm(record, "line");
    case Command::kCircle: return PolylineForm(record, "circle");
    case Command::kGrid: return GridForm(record);
    case Command::kLabel: return LabelForm(record);
    default: return std::nullopt;
  }
}

void AppendReadableSourceLine(std::string& out, std::string_view record) {
  if (const std::optional<std::string> line = ReadableForm(record)) {
    out += *line;
    out += '\n';
  } else {
    AppendSourceLine(out, record);
  }
}

}  // namespace tessalum::authoring
