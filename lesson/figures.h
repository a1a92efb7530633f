// The line figures that lessons draw right of their text, each from the
// current record's fields.
#pragma once

#include <string_view>

#include "console/screen.h"

namespace tessalum {

// The circle of every circle record: centre (460, 54), radius 48.
void DrawFixedCircle(Screen& screen);

// Up to three joined segments through the record's four points; a point that
// repeats the one before it ends the chain.
void DrawPolyline(Screen& screen, std::string_view record);

// Grid lines 8 pixels apart across and 7 apart down, then the two axes.
void DrawGrid(Screen& screen, std::string_view record);

}  // namespace tessalum
