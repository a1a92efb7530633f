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

}  // namespace tessalum::authoring
