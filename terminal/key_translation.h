// Turns what the terminal library reads into the keys of a PC keyboard.
#pragma once

#include <cwchar>
#include <optional>

#include "console/key.h"

namespace tessalum {

// One read of the terminal library: a character, or (is_key_code) one of its
// KEY_ codes.
struct TerminalInput {
  bool is_key_code = false;
  wint_t value = 0;
};

// The key a PC keyboard would deliver, or nothing for input that has no such
// key (a resize report, a key the table does not know, a character outside
// code page 437). With `caps_lock` the case of the letters A-Z is swapped, as
// the Caps Lock of a PC keyboard would.
std::optional<Key> TranslateInput(TerminalInput input, bool caps_lock);

}  // namespace tessalum
