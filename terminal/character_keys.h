// The key that a character typed at a terminal stands for. The terminal and
// text front-ends both read terminals and translate what is typed this one way.
#pragma once

#include <optional>

#include "console/key.h"

namespace tessalum {

// The key a PC keyboard would deliver for `character` (a Unicode character as
// the terminal sent it), or nothing for a character outside code page 437.
// Terminals send DEL or BS for Backspace and CR or LF for Enter. With
// `caps_lock` the case of the letters A-Z is swapped, as the Caps Lock of a
// PC keyboard would.
std::optional<Key> TranslateCharacter(char32_t character, bool caps_lock);

}  // namespace tessalum
