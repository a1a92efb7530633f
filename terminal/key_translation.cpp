/*
 * Translates one read of curses into a PC key. KEY_ codes are looked up in a table, and characters
 * go through the translation shared with other front-ends. Input that neither path knows gives no
 * key.
 */
#include "terminal/key_translation.h"

#include <curses.h>

#include <array>

#include "common/keys/character_keys.h"
#include "common/keys/typed_keys.h"

namespace tessalum {

namespace {

struct KeyCodeKey {
  int key_code;
  KeyboardKey key;
};

// The keypad's own keys (KEY_A1 ...) are the keypad's keys of a PC with Num
// Lock off: terminals send them only when the keypad does not type digits.
constexpr std::array<KeyCodeKey, 28> kKeyCodes = {{
    {KEY_BACKSPACE, KeyboardKey::kBackspace},
    {KEY_ENTER, KeyboardKey::kKeypadEnter},
    {KEY_HOME, KeyboardKey::kHome},
    {KEY_A1, KeyboardKey::kKeypad7},
    {KEY_UP, KeyboardKey::kUp},
    {KEY_PPAGE, KeyboardKey::kPageUp},
    {KEY_A3, KeyboardKey::kKeypad9},
    {KEY_LEFT, KeyboardKey::kLeft},
    {KEY_RIGHT, KeyboardKey::kRight},
    {KEY_END, KeyboardKey::kEnd},
    {KEY_C1, KeyboardKey::kKeypad1},
    {KEY_DOWN, KeyboardKey::kDown},
    {KEY_NPAGE, KeyboardKey::kPageDown},
    {KEY_C3, KeyboardKey::kKeypad3},
    {KEY_IC, KeyboardKey::kInsert},
    {KEY_DC, KeyboardKey::kDelete},
    {KEY_F(1), KeyboardKey::kF1},
    {KEY_F(2), KeyboardKey::kF2},
    {KEY_F(3), KeyboardKey::kF3},
    {KEY_F(4), KeyboardKey::kF4},
    {KEY_F(5), KeyboardKey::kF5},
    {KEY_F(6), KeyboardKey::kF6},
    {KEY_F(7), KeyboardKey::kF7},
    {KEY_F(8), KeyboardKey::kF8},
    {KEY_F(9), KeyboardKey::kF9},
    {KEY_F(10), KeyboardKey::kF10},
    {KEY_F(11), KeyboardKey::kF11},
    {KEY_F(12), KeyboardKey::kF12},
}};

// Num Lock is passed as off for every entry, so KEY_A1 stands for the keypad's 7 key in its cursor
// role, not for the digit. A code missing from the table, such as KEY_RESIZE, gives nothing.
std::optional<Key> TranslateKeyCode(int key_code) {
  for (const KeyCodeKey& entry : kKeyCodes) {
    if (entry.key_code == key_code) return PressedKey(entry.key, /*num_lock=*/false);
  }
  return std::nullopt;
}

}  // namespace

std::optional<Key> TranslateInput(TerminalInput input, bool caps_lock) {
  // A KEY_ code and a character can have the same number, so only the flag tells them apart. Caps
  // Lock matters to characters alone.
  if (input.is_key_code) return TranslateKeyCode(static_cast<int>(input.value));
  return TranslateCharacter(static_cast<char32_t>(input.value), caps_lock);
}

}  // namespace tessalum
