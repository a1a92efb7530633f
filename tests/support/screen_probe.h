// Reading the screen model in tests: rows of the text dump and pixel counts.
#pragma once

#include <string>

#include "console/screen.h"

namespace tessalum::testing {

// Row `row` (1-25) of the screen as the headless dump shows it, in UTF-8.
std::string DumpRow(const Screen& screen, int row);

// The cells `first` to `last` of `row` as code page 437 characters last written.
std::string CharactersAt(const Screen& screen, int row, int first, int last);

int LitPixels(const Screen& screen, int x0, int y0, int x1, int y1);

}  // namespace tessalum::testing
