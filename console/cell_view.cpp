#include "console/cell_view.h"

#include <array>

#include "console/cp437.h"
#include "console/font.h"

namespace tessalum {

namespace {

constexpr char32_t kBrailleBase = 0x2800;

// Braille dot bits for the blocks of a cell, indexed [block row][block column].
constexpr std::array<std::array<unsigned, 2>, 4> kDotBits = {{
    {0x01, 0x08},
    {0x02, 0x10},
    {0x04, 0x20},
    {0x40, 0x80},
}};

int FirstLine(int row) { return (row - 1) * Screen::kCellSize; }

}  // namespace

char32_t BraillePattern(const Screen& screen, int row, int column) {
  unsigned dots = 0;
  for (int line = 0; line < Screen::kCellSize; ++line) {
    const unsigned pixels = screen.CellPixels(FirstLine(row) + line, column);
    const auto& bits = kDotBits[static_cast<std::size_t>(line / 2)];
    if (pixels & 0xF0u) dots |= bits[0];
    if (pixels & 0x0Fu) dots |= bits[1];
  }
  return dots == 0 ? U' ' : kBrailleBase + dots;
}

char32_t CellSymbol(const Screen& screen, int row, int column) {
  const unsigned char code = screen.CharacterAt(row, column);
  const auto glyph = Glyph(code);
  bool has_pixels = false;
  for (int line = 0; line < Screen::kCellSize; ++line) {
    const std::uint8_t wanted = glyph[static_cast<std::size_t>(line)];
    if ((screen.CellPixels(FirstLine(row) + line, column) & wanted) != wanted) {
      return BraillePattern(screen, row, column);
    }
    has_pixels = has_pixels || wanted != 0;
  }
  return has_pixels ? Cp437ToUnicode(code) : BraillePattern(screen, row, column);
}

std::string ScreenText(const Screen& screen) {
  std::string text;
  text.reserve(Screen::kRows * (Screen::kColumns * 3 + 1));
  for (int row = 1; row <= Screen::kRows; ++row) {
    for (int column = 1; column <= Screen::kColumns; ++column) {
      AppendUtf8(text, CellSymbol(screen, row, column));
    }
    text.push_back('\n');
  }
  return text;
}

}  // namespace tessalum
