/*
 * Settles the case of letters and turns one terminal character into a key. TranslateCharacter
 * picks out the Backspace and Enter codes first, passes the remaining ASCII through CasedLetter,
 * and looks up only what is left in code page 437.
 */
#include "common/keys/character_keys.h"

#include "console/cp437.h"

namespace tessalum {

namespace {

bool IsCapital(char32_t character) { return character >= U'A' && character <= U'Z'; }
bool IsSmall(char32_t character) { return character >= U'a' && character <= U'z'; }

}  // namespace

char32_t CasedLetter(char32_t character, bool shifted, bool caps_lock) {
  if (!IsCapital(character) && !IsSmall(character)) return character;
  // Bit 0x20 alone separates the cases in ASCII: 'A' is 0x41 and 'a' is 0x61.
  const char32_t small = character | 0x20;
  return shifted != caps_lock ? small - 0x20 : small;
}

std::optional<Key> TranslateCharacter(char32_t character, bool caps_lock) {
  // A lone code 0 would read as the start of an extended key.
  if (character == 0) return std::nullopt;
  if (character == 0x7F || character == '\b') return kBackKey;
  if (character == '\n' || character == '\r') return CharacterKey('\r');
  if (character < 0x80) {
    // A capital counts as Shift held, so with Caps Lock on 'A' gives 'a' and 'a' gives 'A'.
    return CharacterKey(static_cast<unsigned char>(CasedLetter(character, IsCapital(character), caps_lock)));
  }
  const std::optional<unsigned char> code = UnicodeToCp437(character);
  if (!code) return std::nullopt;
  return CharacterKey(*code);
}

}  // namespace tessalum
