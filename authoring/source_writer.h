// A lesson file written back as lesson source, which compiles to the same
// bytes again.
#pragma once

#include <string>
#include <string_view>

namespace tessalum::authoring {

std::string DumpSource(std::string_view lesson_bytes);

// Appends the source line, with its line end, of one record of 40 bytes or
// of a file's last, shorter bytes: a lesson is dumped a record at a time.
void AppendSourceLine(std::string& out, std::string_view record);

// Record bytes as they are written inside a source line: code page 437
// characters in UTF-8, control codes and NUL as "\xNN", a backslash doubled.
std::string SourceCharacters(std::string_view bytes);
void AppendSourceCharacters(std::string& out, std::string_view bytes);

}  // namespace tessalum::authoring
