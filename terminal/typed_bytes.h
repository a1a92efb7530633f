// Bytes typed while the front-end asked the terminal its questions, before
// the terminal library started, read as the library reads its input: they
// go into the player's own key queue, in order, however many there are.
#pragma once

#include <string_view>
#include <vector>

#include "terminal/key_translation.h"

namespace tessalum {

// The characters of `bytes` in the current locale, and each escape sequence
// that the terminal's description gives a key (an arrow, a function key) as
// that key's code. Bytes that are no character of the locale are dropped.
// Call it once the terminal library is started.
std::vector<TerminalInput> ReadTypedBytes(std::string_view bytes);

}  // namespace tessalum
