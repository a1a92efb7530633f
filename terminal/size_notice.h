// What the terminal shows instead of the screen while it is smaller than
// 80 by 25.
#pragma once

#include <string>
#include <vector>

namespace tessalum {

// The notice, word-wrapped to `columns` and cut to `rows` lines. It begins
// with the size needed, so a terminal too small for all of it still shows that.
std::vector<std::string> SizeNotice(int rows, int columns);

}  // namespace tessalum
