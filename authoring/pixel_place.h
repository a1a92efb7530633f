// Where a pixel of the canvas lies in every term a lesson writes places in:
// its cell, the label record that writes from that cell, and the values of
// the figure fields that reach it.
#pragma once

#include <string>

#include "lesson/figures.h"

namespace tessalum::authoring {

// Three lines of text, each ending in a line end.
std::string DescribePixel(CanvasPoint pixel);

}  // namespace tessalum::authoring
