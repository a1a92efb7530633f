/*
 * Translates between keys and their key script names in both directions, through one table built
 * on first use. KeyNamed searches it by name and the output operator by key, so an entry added to
 * it is both read and written.
 */
#include "console/key.h"

#include <ostream>
#include <vector>

namespace tessalum {

namespace {

// The named keys of key scripts, without the angle brackets.
struct NamedKey {
  std::string_view name;
  Key key;
};

std::vector<NamedKey> MakeNamedKeys() {
  using namespace scan_code;
  std::vector<NamedKey> keys = {
      {"Space", kSpaceKey},           {"BSpace", kBackKey},
      {"Enter", CharacterKey('\r')},  {"Esc", CharacterKey('\x1b')},
      {"Tab", CharacterKey('\t')},    {"lt", CharacterKey('<')},
      {"Up", ExtendedKey(kUp)},       {"Down", ExtendedKey(kDown)},
      {"Left", ExtendedKey(kLeft)},   {"Right", ExtendedKey(kRight)},
      {"Home", ExtendedKey(kHome)},   {"End", ExtendedKey(kEnd)},
      {"PgUp", ExtendedKey(kPageUp)}, {"PgDn", ExtendedKey(kPageDown)},
      {"Ins", ExtendedKey(kInsert)},  {"Del", ExtendedKey(kDelete)},
  };
  static constexpr std::string_view kFunctionKeyNames[] = {"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10"};
  // Needs the codes of F1 to F10 to be consecutive: F1 gets 59 and F10 gets 68. F11 and F12 have
  // no entry here, so F11 prints as <scan 133>.
  unsigned char code = kF1;
  for (std::string_view name : kFunctionKeyNames) keys.push_back({name, ExtendedKey(code++)});
  return keys;
}

const std::vector<NamedKey>& NamedKeys() {
  static const std::vector<NamedKey> keys = MakeNamedKeys();
  return keys;
}

}  // namespace

std::optional<Key> KeyNamed(std::string_view name) {
  for (const NamedKey& named : NamedKeys()) {
    if (named.name == name) return named.key;
  }
  return std::nullopt;
}

std::ostream& operator<<(std::ostream& out, const Key& key) {
  // The table is searched before the printable test, so that a space and '<' come out as <Space>
  // and <lt> and not as bare characters.
  for (const NamedKey& named : NamedKeys()) {
    if (named.key == key) return out << '<' << named.name << '>';
  }
  if (key.IsCharacterIn(' ', '~')) return out << static_cast<char>(key.Code());
  return out << (key.IsExtended() ? "<scan " : "<code ") << static_cast<int>(key.Code()) << '>';
}

}  // namespace tessalum
