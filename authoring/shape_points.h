// The ready-made shapes of the author's forms as chains of canvas points:
// each chain is drawn as joined lines (a polyline record holds three of its
// lines, and the next record goes on from its last point). Shapes are
// planned in what the student sees, where a pixel looks 2.4 times as tall as
// it is wide, so that an arc, a right-angle mark or a circle looks right.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "authoring/figure_records.h"
#include "lesson/figures.h"

namespace tessalum::authoring {

using Chain = std::vector<CanvasPoint>;

// A dot at `centre`: a ring when `open`, else filled.
std::vector<Chain> Dot(CanvasPoint centre, bool open);

// A line from `from` to `to` with an arrowhead at `to`; a thick line when `thick`.
std::vector<Chain> Arrow(CanvasPoint from, CanvasPoint to, bool thick);

// `count` short marks across the middle of the side from `a` to `b`, as
// equal sides are marked.
std::vector<Chain> SideTicks(CanvasPoint a, CanvasPoint b, int count);

// The arc of the angle at `corner` between its sides towards `a` and `c`.
std::vector<Chain> AngleArc(CanvasPoint a, CanvasPoint corner, CanvasPoint c);

// The square mark of a right angle at `corner` between its sides towards `a` and `c`.
std::vector<Chain> RightAngleMark(CanvasPoint a, CanvasPoint corner, CanvasPoint c);

// A circle of `radius` pixels across around `centre`, as many short lines.
std::vector<Chain> Circle(CanvasPoint centre, int radius);

// The line from `a` to `b` in dashes.
std::vector<Chain> DashedLine(CanvasPoint a, CanvasPoint b);

// The line from `a` to `b` drawn twice, one pixel apart.
std::vector<Chain> ThickLine(CanvasPoint a, CanvasPoint b);

// A level number line from `left` to x `right_x`: its line and arrowheads,
// a tick at each whole number from `first` to `last`, every tick under the
// middle of the digits of a cell's column, and the numbers that are multiples of `every`
// in the row under the ticks, their digits centred under their ticks (a minus
// sign stands left of them).
struct NumberLine {
  std::vector<Chain> chains;
  struct Number {
    Cell cell;  // where its text starts
    std::string text;
  };
  std::vector<Number> numbers;
  CanvasPoint zero;      // where 0 lies, on the line or beyond its ends
  int tick_spacing = 0;  // pixels from one whole number to the next
};
// Nullopt, with `error` set, when the line is too short for its numbers.
std::optional<NumberLine> MakeNumberLine(CanvasPoint left, int right_x, int first, int last, int every,
                                         std::string& error);

}  // namespace tessalum::authoring
