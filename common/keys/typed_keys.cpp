/*
 * Queues PC key values from two streams, key presses and typed text, which meet in keys_ and leave
 * through Next in order of arrival. TakePress queues what PressedKey finds among the control keys
 * or in the tables, while TakeText queues characters. One stroke should not yield two keys, so a
 * press without a value of its own adds nothing and text drops control codes. Both use caps_lock_,
 * which presses toggle and text reads to settle the case of letters.
 */
#include "common/keys/typed_keys.h"

#include <array>
#include <utility>

#include "common/keys/character_keys.h"
#include "console/cp437.h"

namespace tessalum {

namespace {

struct ScanCodeOf {
  KeyboardKey key;
  unsigned char scan_code;
};

// F1 to F10 have consecutive scan codes, so F10 is kF1 + 9; F11 and F12 lie outside that run and
// need constants of their own.
constexpr std::array kExtendedKeys = {
    ScanCodeOf{KeyboardKey::kF1, scan_code::kF1},         ScanCodeOf{KeyboardKey::kF2, scan_code::kF1 + 1},
    ScanCodeOf{KeyboardKey::kF3, scan_code::kF1 + 2},     ScanCodeOf{KeyboardKey::kF4, scan_code::kF1 + 3},
    ScanCodeOf{KeyboardKey::kF5, scan_code::kF1 + 4},     ScanCodeOf{KeyboardKey::kF6, scan_code::kF1 + 5},
    ScanCodeOf{KeyboardKey::kF7, scan_code::kF1 + 6},     ScanCodeOf{KeyboardKey::kF8, scan_code::kF1 + 7},
    ScanCodeOf{KeyboardKey::kF9, scan_code::kF1 + 8},     ScanCodeOf{KeyboardKey::kF10, scan_code::kF1 + 9},
    ScanCodeOf{KeyboardKey::kF11, scan_code::kF11},       ScanCodeOf{KeyboardKey::kF12, scan_code::kF12},
    ScanCodeOf{KeyboardKey::kHome, scan_code::kHome},     ScanCodeOf{KeyboardKey::kUp, scan_code::kUp},
    ScanCodeOf{KeyboardKey::kPageUp, scan_code::kPageUp}, ScanCodeOf{KeyboardKey::kLeft, scan_code::kLeft},
    ScanCodeOf{KeyboardKey::kRight, scan_code::kRight},   ScanCodeOf{KeyboardKey::kEnd, scan_code::kEnd},
    ScanCodeOf{KeyboardKey::kDown, scan_code::kDown},     ScanCodeOf{KeyboardKey::kPageDown, scan_code::kPageDown},
    ScanCodeOf{KeyboardKey::kInsert, scan_code::kInsert}, ScanCodeOf{KeyboardKey::kDelete, scan_code::kDelete},
};

constexpr std::array kKeypadKeys = {
    ScanCodeOf{KeyboardKey::kKeypad7, scan_code::kHome},   ScanCodeOf{KeyboardKey::kKeypad8, scan_code::kUp},
    ScanCodeOf{KeyboardKey::kKeypad9, scan_code::kPageUp}, ScanCodeOf{KeyboardKey::kKeypad4, scan_code::kLeft},
    ScanCodeOf{KeyboardKey::kKeypad6, scan_code::kRight},  ScanCodeOf{KeyboardKey::kKeypad1, scan_code::kEnd},
    ScanCodeOf{KeyboardKey::kKeypad2, scan_code::kDown},   ScanCodeOf{KeyboardKey::kKeypad3, scan_code::kPageDown},
    ScanCodeOf{KeyboardKey::kKeypad0, scan_code::kInsert}, ScanCodeOf{KeyboardKey::kKeypadPeriod, scan_code::kDelete},
};

template <std::size_t size>
std::optional<Key> Find(const std::array<ScanCodeOf, size>& table, KeyboardKey key) {
  for (const ScanCodeOf& entry : table) {
    if (entry.key == key) return ExtendedKey(entry.scan_code);
  }
  return std::nullopt;
}

std::optional<Key> ControlKey(KeyboardKey key) {
  switch (key) {
    case KeyboardKey::kBackspace: return kBackKey;
    case KeyboardKey::kEnter:
    case KeyboardKey::kKeypadEnter: return CharacterKey('\r');
    case KeyboardKey::kEscape: return CharacterKey(0x1b);
    case KeyboardKey::kTab: return CharacterKey('\t');
    default: return std::nullopt;
  }
}

// The code page shows codes 1-31 and 127 as pictures, but a keyboard types
// them only as control keys; a typed picture character must not pose as one.
bool IsTypeable(unsigned char code) { return code >= 32 && code != 127; }

}  // namespace

// The keypad table is tried last and only with Num Lock off: keypad 7 then gives Home, while with
// Num Lock on it gives nothing and the digit is left to TakeText. Keypad Enter is found among the
// control keys, so Num Lock does not affect it.
std::optional<Key> PressedKey(KeyboardKey key, bool num_lock) {
  if (std::optional<Key> control = ControlKey(key)) return control;
  if (std::optional<Key> extended = Find(kExtendedKeys, key)) return extended;
  if (!num_lock) return Find(kKeypadKeys, key);
  return std::nullopt;
}

void TypedKeys::TakePress(KeyboardKey key, bool num_lock, bool repeat) {
  if (key == KeyboardKey::kCapsLock) {
    // A held Caps Lock key repeats, but toggles only once.
    if (caps_lock_ && !repeat) caps_lock_ = !*caps_lock_;
    return;
  }
  if (std::optional<Key> pressed = PressedKey(key, num_lock)) keys_.push_back(std::move(*pressed));
}

void TypedKeys::TakeText(std::string_view text, bool shifted) {
  std::size_t position = 0;
  while (position < text.size()) {
    const std::optional<char32_t> character = DecodeUtf8(text, position);
    if (!character) {
      // Skips a single byte and tries again, so that valid text after a bad byte is still typed.
      ++position;
      continue;
    }
    const std::optional<unsigned char> code = UnicodeToCp437(AsTyped(*character, shifted));
    if (code && IsTypeable(*code)) keys_.push_back(CharacterKey(*code));
  }
}

Key TypedKeys::Next() {
  // Calling front() on an empty deque is undefined behaviour, so callers must check empty() first.
  Key key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

char32_t TypedKeys::AsTyped(char32_t character, bool shifted) const {
  if (!caps_lock_) return character;
  // The case follows Shift and the state kept here, not the case that arrived: with that state
  // off, an unshifted 'A' from a keyboard whose own Caps Lock is on becomes 'a'.
  return CasedLetter(character, shifted, *caps_lock_);
}

}  // namespace tessalum
