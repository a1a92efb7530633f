// Key values as the keyboard delivers them: one character for an ordinary key,
// or character code 0 followed by the PC scan code for an extended key.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace tessalum {

// One key press: a character code, or the PC scan code of an extended key.
// Built only by CharacterKey and ExtendedKey, and compared whole.
class Key {
 public:
  constexpr unsigned char Code() const { return code_; }
  constexpr bool IsExtended() const { return extended_; }
  // An ordinary key whose character lies in first..last.
  constexpr bool IsCharacterIn(char first, char last) const {
    return !extended_ && code_ >= static_cast<unsigned char>(first) && code_ <= static_cast<unsigned char>(last);
  }
  friend constexpr bool operator==(const Key&, const Key&) = default;

 private:
  constexpr Key(bool extended, unsigned char code) : extended_(extended), code_(code) {}
  friend constexpr Key CharacterKey(unsigned char code);
  friend constexpr Key ExtendedKey(unsigned char scan_code);

  bool extended_;
  unsigned char code_;
};

constexpr Key CharacterKey(unsigned char code) { return Key(false, code); }
constexpr Key ExtendedKey(unsigned char scan_code) { return Key(true, scan_code); }

inline constexpr Key kSpaceKey = CharacterKey(' ');
inline constexpr Key kBackKey = CharacterKey('\b');  // Backspace, the Back key of the lessons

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

// The key of a key script's name (Space, BSpace, Up, F1 ...: the name without
// its angle brackets).
std::optional<Key> KeyNamed(std::string_view name);

// A key as a key script writes it: <Name> for a named key, the character for a
// printable one, and the code in angle brackets otherwise.
std::ostream& operator<<(std::ostream& out, const Key& key);

}  // namespace tessalum
