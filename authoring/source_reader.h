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

struct CompiledLesson {
  std::string bytes;                  // the lesson file; meaningful only without errors
  std::vector<SourceError> errors;    // every error found, in line order
  std::vector<RecordOrigin> origins;  // one for each record of `bytes`, the last bytes too
  std::vector<SourceNote> notes;      // left out of `bytes`, in line order
};

CompiledLesson CompileSource(std::string_view source);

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
