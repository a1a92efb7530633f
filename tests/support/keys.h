// Keys for tests, written as the characters that type them.
#pragma once

#include <string_view>
#include <vector>

#include "console/key.h"

namespace tessalum {

// One ordinary key per byte of `characters` (code page 437 codes).
inline std::vector<Key> CharacterKeys(std::string_view characters) {
  std::vector<Key> keys;
  for (char c : characters) keys.push_back(CharacterKey(static_cast<unsigned char>(c)));
  return keys;
}

}  // namespace tessalum
