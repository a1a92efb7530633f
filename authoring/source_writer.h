// A lesson file written back as lesson source, which compiles to the same
// bytes again.
#pragma once

#include <string>
#include <string_view>

namespace tessalum::authoring {

// Appends the source line, with its line end, of one record of 40 bytes or
// of a file's last, shorter bytes: a lesson is dumped a record at a time.
void AppendSourceLine(std::string& out, std::string_view record);

// The whole lesson as source, each record written by `append_line`
// (AppendSourceLine, or AppendReadableSourceLine for the author's forms).
using SourceLineWriter = void (*)(std::string& out, std::string_view record);
std::string DumpSource(std::string_view lesson_bytes, SourceLineWriter append_line = AppendSourceLine);

// Record bytes as they are written inside a source line: code page 437
// characters in UTF-8, control codes and NUL as "\xNN", a backslash doubled.
std::string SourceCharacters(std::string_view bytes);
void AppendSourceCharacters(std::string& out, std::string_view bytes);

}  // namespace tessalum::authoring
