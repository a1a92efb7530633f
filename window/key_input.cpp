#include "window/key_input.h"

#include <array>
#include <utility>

#include "console/cp437.h"

namespace tessalum {

namespace {

std::optional<Key> ControlKey(SDL_Scancode scancode) {
  switch (scancode) {
    case SDL_SCANCODE_BACKSPACE: return kBackKey;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return CharacterKey('\r');
    case SDL_SCANCODE_ESCAPE: return CharacterKey('\x1b');
    case SDL_SCANCODE_TAB: return CharacterKey('\t');
    default: return std::nullopt;
  }
}

struct ScanCodeOf {
  SDL_Scancode key;
  unsigned char scan_code;
};

constexpr std::array kExtendedKeys = {
    ScanCodeOf{SDL_SCANCODE_F1, scan_code::kF1},         ScanCodeOf{SDL_SCANCODE_F2, scan_code::kF1 + 1},
    ScanCodeOf{SDL_SCANCODE_F3, scan_code::kF1 + 2},     ScanCodeOf{SDL_SCANCODE_F4, scan_code::kF1 + 3},
    ScanCodeOf{SDL_SCANCODE_F5, scan_code::kF1 + 4},     ScanCodeOf{SDL_SCANCODE_F6, scan_code::kF1 + 5},
    ScanCodeOf{SDL_SCANCODE_F7, scan_code::kF1 + 6},     ScanCodeOf{SDL_SCANCODE_F8, scan_code::kF1 + 7},
    ScanCodeOf{SDL_SCANCODE_F9, scan_code::kF1 + 8},     ScanCodeOf{SDL_SCANCODE_F10, scan_code::kF1 + 9},
    ScanCodeOf{SDL_SCANCODE_F11, scan_code::kF11},       ScanCodeOf{SDL_SCANCODE_F12, scan_code::kF12},
    ScanCodeOf{SDL_SCANCODE_HOME, scan_code::kHome},     ScanCodeOf{SDL_SCANCODE_UP, scan_code::kUp},
    ScanCodeOf{SDL_SCANCODE_PAGEUP, scan_code::kPageUp}, ScanCodeOf{SDL_SCANCODE_LEFT, scan_code::kLeft},
    ScanCodeOf{SDL_SCANCODE_RIGHT, scan_code::kRight},   ScanCodeOf{SDL_SCANCODE_END, scan_code::kEnd},
    ScanCodeOf{SDL_SCANCODE_DOWN, scan_code::kDown},     ScanCodeOf{SDL_SCANCODE_PAGEDOWN, scan_code::kPageDown},
    ScanCodeOf{SDL_SCANCODE_INSERT, scan_code::kInsert}, ScanCodeOf{SDL_SCANCODE_DELETE, scan_code::kDelete},
};

// With Num Lock off the keypad's digits are the cursor keys, as on the PC;
// with it on they type digits, which come as text.
constexpr std::array kKeypadKeys = {
    ScanCodeOf{SDL_SCANCODE_KP_7, scan_code::kHome},   ScanCodeOf{SDL_SCANCODE_KP_8, scan_code::kUp},
    ScanCodeOf{SDL_SCANCODE_KP_9, scan_code::kPageUp}, ScanCodeOf{SDL_SCANCODE_KP_4, scan_code::kLeft},
    ScanCodeOf{SDL_SCANCODE_KP_6, scan_code::kRight},  ScanCodeOf{SDL_SCANCODE_KP_1, scan_code::kEnd},
    ScanCodeOf{SDL_SCANCODE_KP_2, scan_code::kDown},   ScanCodeOf{SDL_SCANCODE_KP_3, scan_code::kPageDown},
    ScanCodeOf{SDL_SCANCODE_KP_0, scan_code::kInsert}, ScanCodeOf{SDL_SCANCODE_KP_PERIOD, scan_code::kDelete},
};

template <std::size_t size>
std::optional<Key> Find(const std::array<ScanCodeOf, size>& table, SDL_Scancode key) {
  for (const ScanCodeOf& entry : table) {
    if (entry.key == key) return ExtendedKey(entry.scan_code);
  }
  return std::nullopt;
}

std::optional<Key> ExtendedKeyOf(const SDL_Keysym& key) {
  if (std::optional<Key> found = Find(kExtendedKeys, key.scancode)) return found;
  if ((key.mod & KMOD_NUM) == 0) return Find(kKeypadKeys, key.scancode);
  return std::nullopt;
}

bool IsAsciiLetter(char32_t character) {
  return (character >= U'a' && character <= U'z') || (character >= U'A' && character <= U'Z');
}

// The code page shows codes 1-31 and 127 as pictures, but a keyboard types
// them only as control keys; a typed picture character must not pose as one.
bool IsTypeable(unsigned char code) { return code >= 32 && code != 127; }

}  // namespace

bool IsFullScreenToggle(const SDL_KeyboardEvent& press) {
  const SDL_Scancode key = press.keysym.scancode;
  return (key == SDL_SCANCODE_RETURN || key == SDL_SCANCODE_KP_ENTER) && (press.keysym.mod & KMOD_ALT) != 0;
}

void KeyInput::Take(const SDL_Event& event) {
  if (event.type == SDL_KEYDOWN) TakeKeyPress(event.key);
  if (event.type == SDL_TEXTINPUT) TakeText(event.text.text);
}

Key KeyInput::Next() {
  Key key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

bool KeyInput::caps_lock() const {
  if (caps_lock_) return *caps_lock_;
  return (SDL_GetModState() & KMOD_CAPS) != 0;
}

void KeyInput::TakeKeyPress(const SDL_KeyboardEvent& press) {
  modifiers_ = press.keysym.mod;
  if (press.keysym.scancode == SDL_SCANCODE_CAPSLOCK) {
    // A held Caps Lock key repeats, but toggles only once.
    if (caps_lock_ && press.repeat == 0) caps_lock_ = !*caps_lock_;
    return;
  }
  if (std::optional<Key> key = ControlKey(press.keysym.scancode)) {
    keys_.push_back(std::move(*key));
  } else if (std::optional<Key> extended = ExtendedKeyOf(press.keysym)) {
    keys_.push_back(std::move(*extended));
  }
}

void KeyInput::TakeText(std::string_view text) {
  std::size_t position = 0;
  while (position < text.size()) {
    const std::optional<char32_t> character = DecodeUtf8(text, position);
    if (!character) {
      ++position;
      continue;
    }
    const std::optional<unsigned char> code = UnicodeToCp437(AsTyped(*character));
    if (code && IsTypeable(*code)) keys_.push_back(CharacterKey(*code));
  }
}

char32_t KeyInput::AsTyped(char32_t character) const {
  if (!caps_lock_ || !IsAsciiLetter(character)) return character;
  const bool shifted = (modifiers_ & KMOD_SHIFT) != 0;
  const bool capital = *caps_lock_ != shifted;
  const char32_t small = character | 0x20;
  return capital ? small - 0x20 : small;
}

}  // namespace tessalum
