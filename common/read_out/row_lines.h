// How one row of the screen is written in the read-out: for a braille
// display of 40 cells and for speech, not as the screen lays it out. The
// screen keeps its own text; only what is read changes.
#pragma once

#include <string>
#include <string_view>

namespace tessalum {

// The braille display's width, which the text half of the screen fills.
inline constexpr std::size_t kReadLineWidth = 40;

// The lines, each ending in '\n', that read `row` (a row's body text without
// trailing blanks, which is not blank or decoration):
// - the asterisks that only frame it (first and last of its text) are left out;
// - its leading blanks are left out when they only centre it (its margins
//   left and right of the 80 columns differ by 2 at most) or put it past the
//   display's width; a row still longer is read as the parts that runs of
//   two or more blanks part, one a line;
// - the arrow of the Back key is read as the key that works, "Backspace".
std::string RowLines(std::u32string_view row);

}  // namespace tessalum
