/*
 * Maps one typed character to a key: the special cases first, then ASCII with its case swapped
 * under Caps Lock, then the rest through code page 437.
 */
#include "terminal/character_keys.h"

#include "console/cp437.h"

namespace tessalum {

namespace {

char32_t SwapCase(char32_t character) {
  if (character >= U'a' && character <= U'z') return character - U'a' + U'A';
  if (character >= U'A' && character <= U'Z') return character - U'A' + U'a';
  return character;
}

}  // namespace

std::optional<Key> TranslateCharacter(char32_t character, bool caps_lock) {
  // A lone code 0 would read as the start of an extended key.
  if (character == 0) return std::nullopt;
  // These tests must precede the ASCII branch, which would pass 0x7F and '\n' on as plain
  // characters.
  if (character == 0x7F || character == '\b') return kBackKey;
  if (character == '\n' || character == '\r') return CharacterKey('\r');
  if (character < 0x80) return CharacterKey(static_cast<unsigned char>(caps_lock ? SwapCase(character) : character));
  const std::optional<unsigned char> code = UnicodeToCp437(character);
  if (!code) return std::nullopt;
  return CharacterKey(*code);
}

}  // namespace tessalum
