// Characters as a PC keyboard types them: the case Caps Lock gives a letter,
// for every front-end, and the key that a character typed at a terminal
// stands for, which the terminal and text front-ends both translate this one
// way.
#pragma once

#include <optional>

#include "console/key.h"

namespace tessalum {

// `character` as a PC keyboard types it: an ASCII letter is capital when
// exactly one of Shift and Caps Lock is on; anything else stays as it is.
char32_t CasedLetter(char32_t character, bool shifted, bool caps_lock);

// The key a PC keyboard would deliver for `character` (a Unicode character as
// the terminal sent it), or nothing for a character outside code page 437.
// Terminals send DEL or BS for Backspace and CR or LF for Enter. With
// `caps_lock` the case of the letters A-Z is swapped, as the Caps Lock of a
// PC keyboard would (CasedLetter, with the terminal's case telling Shift).
std::optional<Key> TranslateCharacter(char32_t character, bool caps_lock);

}  // namespace tessalum
