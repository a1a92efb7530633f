// A lesson file written back as lesson source in the author's forms: every
// figure and label record as its '@' line, in pixels and cells, everything
// else as the plain dump writes it. It compiles to the same bytes again.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tessalum::authoring {

// The '@' line of a figure or label record, or nullopt for any other record
// and for one whose exact bytes the forms cannot give back (a field written
// "20 " instead of "020", a fraction, something in a column never read).
std::optional<std::string> ReadableForm(std::string_view record);

// Appends the source line, with its line end, of one record or of a file's
// last, shorter bytes: the readable form where there is one, else the plain one.
// DumpSource(bytes, AppendReadableSourceLine) dumps a whole lesson so.
void AppendReadableSourceLine(std::string& out, std::string_view record);

}  // namespace tessalum::authoring
