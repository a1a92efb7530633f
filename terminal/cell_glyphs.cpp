#include "terminal/cell_glyphs.h"

#include <wchar.h>

#include <string_view>

#include "console/braille.h"
#include "console/cp437.h"

namespace tessalum {

namespace {

bool IsAscii(char32_t symbol) { return symbol >= 0x20 && symbol < 0x7F; }

// Stand-ins of codes 0-31 and 127-255, 16 a line, in code order. Letters
// lose their accents, lines and blocks are drawn in ASCII, and every other
// symbol becomes '?': a look-alike such as 2 for ², n for π or + for ± would
// read as other mathematics.
constexpr std::string_view kLowLookalikes = " ???????#?#???????????#?????????";
constexpr std::string_view kHighLookalikes =
    "?"
    "CueaaaaceeeiiiAA"
    "EaAooouuyOU?????"
    "aiounN????????\"\""
    "###|++++++|+++++"
    "++++-++++++++=++"
    "+++++++++++#_##\""
    "????????????????"
    "??????????????# ";

struct DotLayout {
  int count = 0;
  int left = 0, right = 0;            // dots in each column
  int left_rows = 0, right_rows = 0;  // the sum of the dot rows of each column
  bool full_row = false;              // a row with both its dots
};

DotLayout Layout(unsigned dots) {
  DotLayout layout;
  for (int row = 0; row < kBrailleRows; ++row) {
    const bool left = (dots & kBrailleDots[static_cast<std::size_t>(row)][0]) != 0;
    const bool right = (dots & kBrailleDots[static_cast<std::size_t>(row)][1]) != 0;
    layout.left += left;
    layout.right += right;
    layout.left_rows += left ? row : 0;
    layout.right_rows += right ? row : 0;
    layout.full_row = layout.full_row || (left && right);
  }
  layout.count = layout.left + layout.right;
  return layout;
}

bool FitsOneColumn(char32_t symbol) { return ::wcwidth(static_cast<wchar_t>(symbol)) == 1; }

}  // namespace

char PlainCharacter(unsigned char code) {
  if (code < kLowLookalikes.size()) return kLowLookalikes[code];
  if (code < 0x7F) return static_cast<char>(code);
  return kHighLookalikes[code - 0x7F];
}

char PlainFigure(char32_t braille) {
  const DotLayout dots = Layout(static_cast<unsigned>(braille - kBrailleBase));
  if (dots.count == 0) return ' ';
  if (dots.count == 1) return '.';
  if (dots.count >= 7) return '#';
  const bool vertical = dots.left >= 3 || dots.right >= 3 || dots.left == 0 || dots.right == 0;
  if (vertical && dots.full_row) return '+';
  if (vertical) return '|';
  if (dots.full_row) return '-';
  // Compare the mean dot row of the two columns: left higher is a falling line.
  const int slope = dots.left_rows * dots.right - dots.right_rows * dots.left;
  if (slope < 0) return '\\';
  if (slope > 0) return '/';
  return '+';
}

char32_t ShownSymbol(char32_t symbol, const TerminalCharset& charset) {
  if (IsAscii(symbol)) return symbol;
  if (IsBraille(symbol)) {
    const bool shown = charset.unicode && charset.braille && FitsOneColumn(symbol);
    return shown ? symbol : static_cast<char32_t>(PlainFigure(symbol));
  }
  if (charset.unicode && charset.ambiguous_narrow && FitsOneColumn(symbol)) return symbol;
  const std::optional<unsigned char> code = UnicodeToCp437(symbol);
  return static_cast<char32_t>(code ? PlainCharacter(*code) : '?');
}

}  // namespace tessalum
