// Key values as the keyboard delivers them: one character for an ordinary key,
// or character code 0 followed by the PC scan code for an extended key.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tessalum {

// Compared as whole strings, character by character by unsigned character code,
// so an extended key (first character 0) sorts before every printable key.
using Key = std::string;

inline const Key kSpaceKey = " ";
inline const Key kBackKey = "\b";  // Backspace, the Back key of the lessons

// PC scan codes of the extended keys that front-ends deliver.
namespace scan_code {
inline constexpr unsigned char kF1 = 59;  // F1 to F10 are 59 to 68
inline constexpr unsigned char kHome = 71;
inline constexpr unsigned char kUp = 72;
inline constexpr unsigned char kPageUp = 73;
inline constexpr unsigned char kLeft = 75;
inline constexpr unsigned char kRight = 77;
inline constexpr unsigned char kEnd = 79;
inline constexpr unsigned char kDown = 80;
inline constexpr unsigned char kPageDown = 81;
inline constexpr unsigned char kInsert = 82;
inline constexpr unsigned char kDelete = 83;
inline constexpr unsigned char kF11 = 133;
inline constexpr unsigned char kF12 = 134;
}  // namespace scan_code

Key CharacterKey(unsigned char code);
Key ExtendedKey(unsigned char scan_code);
bool IsExtendedKey(const Key& key);

// The named keys of key scripts (<Space>, <BSpace>, <Up>, <F1> ...), without
// the angle brackets.
struct NamedKey {
  std::string_view name;
  Key key;
};
std::span<const NamedKey> NamedKeys();
std::optional<Key> KeyNamed(std::string_view name);

}  // namespace tessalum
