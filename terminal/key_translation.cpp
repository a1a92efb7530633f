#include "terminal/key_translation.h"

#include <curses.h>

#include <array>

#include "terminal/character_keys.h"

namespace tessalum {

namespace {

struct KeyCodeScan {
  int key_code;
  unsigned char scan;
};

// The keypad's own keys (KEY_A1 ...) stand where the cursor keys of a PC
// keypad stand.
constexpr std::array<KeyCodeScan, 16> kExtendedKeys = {{
    {KEY_HOME, scan_code::kHome},
    {KEY_A1, scan_code::kHome},
    {KEY_UP, scan_code::kUp},
    {KEY_PPAGE, scan_code::kPageUp},
    {KEY_A3, scan_code::kPageUp},
    {KEY_LEFT, scan_code::kLeft},
    {KEY_RIGHT, scan_code::kRight},
    {KEY_END, scan_code::kEnd},
    {KEY_C1, scan_code::kEnd},
    {KEY_DOWN, scan_code::kDown},
    {KEY_NPAGE, scan_code::kPageDown},
    {KEY_C3, scan_code::kPageDown},
    {KEY_IC, scan_code::kInsert},
    {KEY_DC, scan_code::kDelete},
    {KEY_F(11), scan_code::kF11},
    {KEY_F(12), scan_code::kF12},
}};

std::optional<Key> TranslateKeyCode(int key_code) {
  if (key_code == KEY_BACKSPACE) return kBackKey;
  if (key_code == KEY_ENTER) return CharacterKey('\r');
  // F1 to F10 are numbered in order both here and by the PC.
  if (key_code >= KEY_F(1) && key_code <= KEY_F(10)) {
    return ExtendedKey(static_cast<unsigned char>(scan_code::kF1 + key_code - KEY_F(1)));
  }
  for (const KeyCodeScan& entry : kExtendedKeys) {
    if (entry.key_code == key_code) return ExtendedKey(entry.scan);
  }
  return std::nullopt;
}

}  // namespace

std::optional<Key> TranslateInput(TerminalInput input, bool caps_lock) {
  if (input.is_key_code) return TranslateKeyCode(static_cast<int>(input.value));
  return TranslateCharacter(static_cast<char32_t>(input.value), caps_lock);
}

}  // namespace tessalum
