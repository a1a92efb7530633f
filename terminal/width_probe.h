// Finding out how many columns the terminal gives a character of ambiguous
// East Asian width, before the screen is drawn: terminals set up for East
// Asian text give such characters (nearly all of code page 437 beyond ASCII)
// two columns, which would shift the grid.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "terminal/terminal_query.h"

namespace tessalum {

// kNotDecoded: the terminal does not speak UTF-8 after all.
enum class AmbiguousWidth { kNarrow, kWide, kNotDecoded, kUnknown };

// Writes one such character at the start of the line, asks the terminal
// where the cursor went and erases the line again. Bytes typed meanwhile are
// appended to `typed`, in order. Gives up at `deadline` when the terminal
// does not answer.
AmbiguousWidth ProbeAmbiguousWidth(int in_fd, int out_fd, std::string& typed,
                                   QueryDeadline deadline = QueryDeadlineFromNow());

// A terminal's cursor position report (ESC [ row ; column R) found in a
// stream of input, and the input around it.
struct CursorReport {
  int column = 0;
  std::string other_input;
};
std::optional<CursorReport> FindCursorReport(std::string_view input);

}  // namespace tessalum
