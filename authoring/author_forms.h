// The author's forms of figures and labels in a lesson source: lines that
// begin with '@' and place things in the screen's own terms, which the
// compiler turns into the raw records the player reads.
//
//   @point NAME POINT                      names a point
//   @line POINT POINT [POINT [POINT]]      a polyline :SP through the points
//   @circle POINT [POINT [POINT [POINT]]]  the fixed circle :SC and its chords
//   @grid POINT POINT axes POINT           a grid :SG from its top left to its
//                                          bottom right corner, axes crossing
//   @units POINT ACROSS UP                 {U,V} counts units of ACROSS pixels
//                                          right and UP pixels up from POINT
//   @label PLACE [SIDE] |TEXT              a label :SH
//   @figure NAME ... @end                  the records between, drawn there and
//   @draw NAME                             drawn again here
//
// and ready-made shapes, drawn as polylines (authoring/shape_points.h):
//
//   @numberline LEFT RIGHT from A to B [every N]   ticks, numbers centred
//                                          under them; {U,V} counts its numbers
//   @dot POINT [open]   @arrow FROM TO [thick]   @tick A B [COUNT]
//   @angle A CORNER B   @right-angle A CORNER B   @circle CENTRE radius R
//   @dashed A B         @thick A B
//
// A POINT is a pixel (X,Y) of the 640 by 200 canvas, a cell [ROW,COLUMN]
// (its top left pixel), a point {U,V} in units (U right, V up: squares of
// the last grid before it from where its axes cross, or the last @units), or
// a NAME. A label's PLACE is
// a cell, or the cell that holds a point; SIDE (left, right, above, below,
// above-left, above-right, below-left, below-right) puts the text in the
// cells next to that cell instead, so that it does not cover the point.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "authoring/place_limits.h"
#include "authoring/source_reader.h"
#include "lesson/figures.h"

namespace tessalum::authoring {

class AuthorForms {
 public:
  // Appends the records of one '@' line (as written, '@' included) to `out`;
  // false, with `error` set, when the line is wrong.
  bool CompileLine(int line_number, std::string_view line, std::vector<SourceRecord>& out, std::string& error);
  // Every record of the lesson is shown here in order, so that a figure
  // being defined keeps the records of its lines.
  void Keep(const SourceRecord& record);
  // The error of a figure still open where the source ends.
  std::optional<SourceError> Finish() const;
  // The places of the points and labels drawn so far.
  const std::vector<SourcePlace>& Places() const { return places_; }
  // A pixel as a point of the next line: in units where the units in force
  // cover it, else in pixels.
  std::string PointText(CanvasPoint pixel) const;

 private:
  friend class FormLine;
  struct Figure {
    int line = 0;  // of its '@figure'
    std::vector<SourceRecord> records;
    std::vector<SourcePlace> places;
  };

  struct NamedPoint {
    CanvasPoint point;
    SourcePlace place;  // where it is written
  };
  std::map<std::string, NamedPoint, std::less<>> points_;
  std::map<std::string, Figure, std::less<>> figures_;
  // The units of {U,V}: set by the last @grid (its squares, from its axes)
  // or @units before the line.
  struct Units {
    CanvasPoint origin;
    double across;                  // pixels a unit rightwards
    double up;                      // pixels a unit upwards
    std::optional<PixelArea> area;  // where a point is best written in them; anywhere when none
  };
  std::optional<Units> units_;
  std::vector<SourcePlace> places_;
  std::string open_figure_;  // the name of the figure being defined; empty outside one
};

}  // namespace tessalum::authoring
