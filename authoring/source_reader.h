// Compiling a lesson source into the bytes of its lesson file.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "authoring/source_notes.h"

namespace tessalum::authoring {

struct SourceError {
  int line = 0;  // counted from 1
  std::string message;
};

// Where in the source a record of the lesson comes from.
struct RecordOrigin {
  int line = 0;      // the line that wrote it
  int drawn_at = 0;  // for a figure drawn again by name, the line of '@draw'; else 0
};

// A record and its origin, as the author's forms make them.
struct SourceRecord {
  std::string bytes;
  RecordOrigin origin;
};

// A place written in an '@' line: a point or a label's cell, where its text
// stands and where it lies on the screen, so that an editor can find what
// is drawn under the mouse and write a new place in its stead.
struct SourcePlace {
  int line = 0;           // the line its text is on
  std::size_t start = 0;  // where its text starts in that line, from 0
  std::size_t length = 0;
  int x = 0;  // its pixel
  int y = 0;
  char kind = '(';    // '(' a pixel, '[' a cell, '{' units
  int used_at = 0;    // the line that draws it: a point named on one line is drawn on others
  int label_row = 0;  // for a label's place, the cells its text covers; else 0
  int label_column = 0;
  int label_cells = 0;
};

struct CompiledLesson {
  std::string bytes;                  // the lesson file; meaningful only without errors
  std::vector<SourceError> errors;    // every error found, in line order
  std::vector<RecordOrigin> origins;  // one for each record of `bytes`, the last bytes too
  std::vector<SourceNote> notes;      // left out of `bytes`, in line order
  std::vector<SourcePlace> places;    // of every point and label drawn, in the order drawn
};

CompiledLesson CompileSource(std::string_view source);

// How an '@' form on `line` writes the pixel (x, y): in the units of the
// last @grid, @numberline or @units above it, as "{U,V}" to the nearest
// whole unit, where the pixel lies on that grid or number line (anywhere
// for @units); otherwise as "(X,Y)".
std::string PointTextAt(std::string_view source, int line, int x, int y);

// The bytes that the characters of a record's text stand for (UTF-8, with
// "\\" and "\xNN" escapes); nullopt, with `error` set, at the first that
// stands for none.
std::optional<std::string> SourceBytes(std::string_view text, std::string& error);

// True when the first bytes of a file read as lesson source rather than as a
// lesson file: whole lines, each empty or begun by one of the source's marks.
bool LooksLikeLessonSource(std::string_view first_bytes);

// How many first bytes LooksLikeLessonSource needs to decide.
inline constexpr std::size_t kSourceSniffLength = 4096;

}  // namespace tessalum::authoring
