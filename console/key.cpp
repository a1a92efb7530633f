#include "console/key.h"

#include <vector>

namespace tessalum {

Key CharacterKey(unsigned char code) { return Key(1, static_cast<char>(code)); }

Key ExtendedKey(unsigned char scan_code) { return Key{'\0', static_cast<char>(scan_code)}; }

bool IsExtendedKey(const Key& key) { return key.size() == 2 && key[0] == '\0'; }

namespace {

std::vector<NamedKey> MakeNamedKeys() {
  using namespace scan_code;
  std::vector<NamedKey> keys = {
      {"Space", " "},
      {"BSpace", "\b"},
      {"Enter", "\r"},
      {"Esc", "\x1b"},
      {"Tab", "\t"},
      {"lt", "<"},
      {"Up", ExtendedKey(kUp)},
      {"Down", ExtendedKey(kDown)},
      {"Left", ExtendedKey(kLeft)},
      {"Right", ExtendedKey(kRight)},
      {"Home", ExtendedKey(kHome)},
      {"End", ExtendedKey(kEnd)},
      {"PgUp", ExtendedKey(kPageUp)},
      {"PgDn", ExtendedKey(kPageDown)},
      {"Ins", ExtendedKey(kInsert)},
      {"Del", ExtendedKey(kDelete)},
  };
  static constexpr std::string_view kFunctionKeyNames[] = {"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10"};
  unsigned char code = kF1;
  for (std::string_view name : kFunctionKeyNames) keys.push_back({name, ExtendedKey(code++)});
  return keys;
}

}  // namespace

std::span<const NamedKey> NamedKeys() {
  static const std::vector<NamedKey> keys = MakeNamedKeys();
  return keys;
}

std::optional<Key> KeyNamed(std::string_view name) {
  for (const NamedKey& named : NamedKeys()) {
    if (named.name == name) return named.key;
  }
  return std::nullopt;
}

}  // namespace tessalum
