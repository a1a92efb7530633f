/*
 * Turns rows and areas of the screen model into strings and counts that tests can compare.
 */
#include "tests/support/screen_probe.h"

#include "console/cell_view.h"
#include "console/cp437.h"

namespace tessalum::testing {

std::string DumpRow(const Screen& screen, int row) {
  std::string text;
  for (int column = 1; column <= Screen::kColumns; ++column) AppendUtf8(text, CellSymbol(screen, row, column));
  return text;
}

std::string CharactersAt(const Screen& screen, int row, int first, int last) {
  std::string text;
  for (int column = first; column <= last; ++column) text.push_back(static_cast<char>(screen.CharacterAt(row, column)));
  return text;
}

// Both corners belong to the rectangle, so equal corners test a single pixel and give 0 or 1.
int LitPixels(const Screen& screen, int x0, int y0, int x1, int y1) {
  int lit = 0;
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) lit += screen.PixelLit(x, y) ? 1 : 0;
  }
  return lit;
}

}  // namespace tessalum::testing
