// Figure and label records made from places on the screen: points of the
// canvas and cells of the text grid, written into the fields that the player
// reads (x as an offset from 260, a label's column as an offset from 28 ...).
// Each value is written with all its digits, as the course writes them, so
// that a record read back and written again gives the same bytes.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "lesson/figures.h"

namespace tessalum::authoring {

// A cell of the screen: row 1 to 25, column 1 to 80.
struct Cell {
  int row;
  int column;
  bool operator==(const Cell&) const = default;
};

// The least value a field of `width` characters holds: a negative value
// gives one character to its sign.
int LowestFieldValue(int width);

// The cell that holds a pixel.
Cell CellOf(CanvasPoint pixel);
// The top left pixel of a cell.
CanvasPoint CornerOf(Cell cell);

// A polyline or circle record (`tag` is ":SP" or ":SC") through one to four
// points; the last point is repeated to end the chain. Nullopt, with `error`
// set, when a point is outside the pixels a figure can reach
// (authoring/place_limits.h) or repeats the one before it (which would end
// the chain there).
std::optional<std::string> PolylineRecord(std::string_view tag, std::span<const CanvasPoint> points,
                                          std::string& error);

// A grid record with these edges and axes, each inside its place limits.
std::optional<std::string> GridRecord(const GridFigure& grid, std::string& error);

// A label record that writes `text` (code page 437 bytes, at most 26) from
// `cell`, a cell where a label can start.
std::optional<std::string> LabelRecord(Cell cell, std::string_view text, std::string& error);

}  // namespace tessalum::authoring
