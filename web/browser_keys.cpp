/*
 * Turns a browser key press into entries of the caller's TypedKeys queue. A press is tried first
 * as a keyboard key, by looking its `code` up in a fixed table, and then, if that gives nothing,
 * as text by its `key`. No state is kept between presses, and the returned flag decides whether
 * the browser may still act on the press.
 */
#include "web/browser_keys.h"

#include <array>

#include "console/cp437.h"

namespace tessalum {

namespace {

struct KeyboardKeyOf {
  std::string_view code;
  KeyboardKey key;
};

// Numpad5 has no entry, so it can reach the queue only as text, when its `key` is "5".
constexpr std::array kKeyboardKeys = {
    KeyboardKeyOf{"Backspace", KeyboardKey::kBackspace},
    KeyboardKeyOf{"Enter", KeyboardKey::kEnter},
    KeyboardKeyOf{"Escape", KeyboardKey::kEscape},
    KeyboardKeyOf{"CapsLock", KeyboardKey::kCapsLock},
    KeyboardKeyOf{"F1", KeyboardKey::kF1},
    KeyboardKeyOf{"F2", KeyboardKey::kF2},
    KeyboardKeyOf{"F3", KeyboardKey::kF3},
    KeyboardKeyOf{"F4", KeyboardKey::kF4},
    KeyboardKeyOf{"F5", KeyboardKey::kF5},
    KeyboardKeyOf{"F6", KeyboardKey::kF6},
    KeyboardKeyOf{"F7", KeyboardKey::kF7},
    KeyboardKeyOf{"F8", KeyboardKey::kF8},
    KeyboardKeyOf{"F9", KeyboardKey::kF9},
    KeyboardKeyOf{"F10", KeyboardKey::kF10},
    KeyboardKeyOf{"F11", KeyboardKey::kF11},
    KeyboardKeyOf{"F12", KeyboardKey::kF12},
    KeyboardKeyOf{"Home", KeyboardKey::kHome},
    KeyboardKeyOf{"ArrowUp", KeyboardKey::kUp},
    KeyboardKeyOf{"PageUp", KeyboardKey::kPageUp},
    KeyboardKeyOf{"ArrowLeft", KeyboardKey::kLeft},
    KeyboardKeyOf{"ArrowRight", KeyboardKey::kRight},
    KeyboardKeyOf{"End", KeyboardKey::kEnd},
    KeyboardKeyOf{"ArrowDown", KeyboardKey::kDown},
    KeyboardKeyOf{"PageDown", KeyboardKey::kPageDown},
    KeyboardKeyOf{"Insert", KeyboardKey::kInsert},
    KeyboardKeyOf{"Delete", KeyboardKey::kDelete},
    KeyboardKeyOf{"Numpad0", KeyboardKey::kKeypad0},
    KeyboardKeyOf{"Numpad1", KeyboardKey::kKeypad1},
    KeyboardKeyOf{"Numpad2", KeyboardKey::kKeypad2},
    KeyboardKeyOf{"Numpad3", KeyboardKey::kKeypad3},
    KeyboardKeyOf{"Numpad4", KeyboardKey::kKeypad4},
    KeyboardKeyOf{"Numpad6", KeyboardKey::kKeypad6},
    KeyboardKeyOf{"Numpad7", KeyboardKey::kKeypad7},
    KeyboardKeyOf{"Numpad8", KeyboardKey::kKeypad8},
    KeyboardKeyOf{"Numpad9", KeyboardKey::kKeypad9},
    KeyboardKeyOf{"NumpadDecimal", KeyboardKey::kKeypadPeriod},
    KeyboardKeyOf{"NumpadEnter", KeyboardKey::kKeypadEnter},
};

// A `key` that is one character, rather than the name of a key ("Shift", "Dead").
bool IsOneCharacter(std::string_view key) {
  // The first character must end exactly where the text does: "é" is two bytes and passes with
  // position 2, while "Shift" stops at 1 of 5 and fails.
  std::size_t position = 0;
  return DecodeUtf8(key, position) && position == key.size();
}

}  // namespace

// Matches the whole `code`, case included. A letter key such as "KeyA" gives nullopt, which is
// what sends it on to be taken as text.
std::optional<KeyboardKey> KeyboardKeyOfCode(std::string_view code) {
  for (const KeyboardKeyOf& entry : kKeyboardKeys) {
    if (entry.code == code) return entry.key;
  }
  return std::nullopt;
}

bool TakeKeyDown(TypedKeys& keys, const BrowserKeyDown& press) {
  // Tab moves the focus between the player and the page's controls, so that
  // the keyboard is never trapped; no prompt accepts it.
  if (press.shortcut || press.code == "Tab") return false;
  // The size before the press is kept because growth of the queue is the only sign here that text
  // was accepted.
  const std::size_t before = keys.size();
  if (std::optional<KeyboardKey> key = KeyboardKeyOfCode(press.code)) {
    // Caps Lock stays the browser's too: the keyboard's light must follow it.
    if (*key == KeyboardKey::kCapsLock) {
      keys.TakePress(*key, press.num_lock, press.repeat);
      return false;
    }
    // A listed key may give nothing under the present Num Lock state. It then falls through to the
    // text below, so a keypad press whose `key` is "7" can still arrive as that digit.
    if (PressedKey(*key, press.num_lock)) {
      keys.TakePress(*key, press.num_lock, press.repeat);
      return true;
    }
  }
  if (IsOneCharacter(press.key)) keys.TakeText(press.key, press.shift);
  return keys.size() > before;
}

}  // namespace tessalum
