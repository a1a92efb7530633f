// Compiling a lesson source into the bytes of its lesson file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tessalum::authoring {

struct SourceError {
  int line = 0;  // counted from 1
  std::string message;
};

struct CompiledLesson {
  std::string bytes;                // the lesson file; meaningful only without errors
  std::vector<SourceError> errors;  // every error found, in line order
};

CompiledLesson CompileSource(std::string_view source);

// True when the first bytes of a file read as lesson source rather than as a
// lesson file: whole lines, each empty or begun by one of the source's marks.
bool LooksLikeLessonSource(std::string_view first_bytes);

// How many first bytes LooksLikeLessonSource needs to decide.
inline constexpr std::size_t kSourceSniffLength = 4096;

}  // namespace tessalum::authoring
