// Keys from the browser's keyboard events: the event's `code` names the key's
// place on the keyboard and its `key` the character typed, already cased by
// Shift and the keyboard's own Caps Lock.
#pragma once

#include <optional>
#include <string_view>

#include "common/keys/typed_keys.h"

namespace tessalum {

struct BrowserKeyDown {
  std::string_view code;  // "KeyA", "Backspace", "ArrowUp", "Numpad7" ...
  std::string_view key;   // "a", "A", " ", "Backspace", "Dead" ...
  bool shift = false;
  bool num_lock = false;
  bool repeat = false;
  // Ctrl (without Alt, which together are AltGr) or Meta was held: the browser's
  // shortcuts keep those.
  bool shortcut = false;
};

// The keyboard key of a `code`, if it gives a key value by itself.
std::optional<KeyboardKey> KeyboardKeyOfCode(std::string_view code);

// Takes the keys a key press gives into `keys`, and says whether the player
// took the press, so that the browser must not act on it as well. Shortcuts
// and Tab are left to the browser.
bool TakeKeyDown(TypedKeys& keys, const BrowserKeyDown& press);

}  // namespace tessalum
