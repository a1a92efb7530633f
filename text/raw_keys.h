// Splitting what a terminal sends, read byte by byte, into the keys of a PC
// keyboard: characters in the terminal's encoding (the locale's), and the
// escape sequences that xterm, its kin and the Linux console send for the
// cursor, editing and function keys. These are read whatever TERM says, so
// that no terminal description is needed and nothing has to be sent to the
// terminal to set its keypad's mode.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "console/key.h"

namespace tessalum {

struct RawKey {
  // The bytes taken; 0 when the bytes so far begin a longer sequence.
  std::size_t length = 0;
  // Nothing for input that stands for no key of a PC keyboard.
  std::optional<Key> key;
};

// The key at the start of `bytes`, which are not empty. With `complete`, no
// more bytes follow soon, so a sequence cut short is taken as far as it goes:
// a lone ESC is the Esc key. Characters are translated as the terminal
// front-end translates them, `caps_lock` included.
RawKey DecodeRawKey(std::string_view bytes, bool complete, bool caps_lock);

}  // namespace tessalum
