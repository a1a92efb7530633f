// What the text front-end writes at each wait for a key: only what changed
// since the last wait, as plain lines, so that a screen reader or a braille
// display reads a new page whole and a verdict as its one line.
#pragma once

#include <array>
#include <string>

#include "console/screen.h"

namespace tessalum {

class ScreenReadOut {
 public:
  // One empty line, then each row from 1 to 25 whose text differs from its
  // text at the last call and is not blank, without its trailing blanks, then
  // "[figure]" when the figure changed and something of it is shown. A row's
  // text is the headless dump's, with a cell that shows only figure pixels
  // taken as a blank. Each line ends in '\n'.
  std::string Next(const Screen& screen);

 private:
  std::array<std::string, Screen::kRows> rows_;
  // Each cell's braille pattern where it shows figure pixels, otherwise 0.
  std::array<char32_t, Screen::kRows * Screen::kColumns> figure_{};
};

}  // namespace tessalum
