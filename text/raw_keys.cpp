#include "text/raw_keys.h"

#include <array>
#include <cwchar>

#include "common/keys/character_keys.h"

namespace tessalum {

namespace {

constexpr char kEscape = '\x1b';

struct FinalScan {
  char final_byte;
  unsigned char scan;
};

// The final letters of ESC [ ... and ESC O ... sequences.
constexpr std::array<FinalScan, 10> kFinalLetters = {{
    {'A', scan_code::kUp},
    {'B', scan_code::kDown},
    {'C', scan_code::kRight},
    {'D', scan_code::kLeft},
    {'H', scan_code::kHome},
    {'F', scan_code::kEnd},
    {'P', scan_code::kF1},
    {'Q', scan_code::kF1 + 1},
    {'R', scan_code::kF1 + 2},
    {'S', scan_code::kF1 + 3},
}};

struct NumberScan {
  int number;
  unsigned char scan;
};

// The numbers of ESC [ number ~ sequences.
constexpr std::array<NumberScan, 20> kNumberedKeys = {{
    {1, scan_code::kHome},    {2, scan_code::kInsert},   {3, scan_code::kDelete},  {4, scan_code::kEnd},
    {5, scan_code::kPageUp},  {6, scan_code::kPageDown}, {7, scan_code::kHome},    {8, scan_code::kEnd},
    {11, scan_code::kF1},     {12, scan_code::kF1 + 1},  {13, scan_code::kF1 + 2}, {14, scan_code::kF1 + 3},
    {15, scan_code::kF1 + 4}, {17, scan_code::kF1 + 5},  {18, scan_code::kF1 + 6}, {19, scan_code::kF1 + 7},
    {20, scan_code::kF1 + 8}, {21, scan_code::kF1 + 9},  {23, scan_code::kF11},    {24, scan_code::kF12},
}};

std::optional<Key> FinalLetterKey(char final_byte) {
  for (const FinalScan& entry : kFinalLetters) {
    if (entry.final_byte == final_byte) return ExtendedKey(entry.scan);
  }
  return std::nullopt;
}

std::optional<Key> NumberedKey(std::string_view parameters) {
  int number = 0;
  // Modifiers follow a ';' and are not told apart.
  for (std::size_t i = 0; i < parameters.size() && parameters[i] >= '0' && parameters[i] <= '9'; ++i) {
    number = number * 10 + (parameters[i] - '0');
    if (number > 99) return std::nullopt;
  }
  for (const NumberScan& entry : kNumberedKeys) {
    if (entry.number == number) return ExtendedKey(entry.scan);
  }
  return std::nullopt;
}

bool IsParameterByte(char byte) { return byte >= 0x20 && byte <= 0x3F; }
bool IsFinalByte(char byte) { return byte >= 0x40 && byte <= 0x7E; }

// ESC [ or ESC O, then parameter bytes and one final byte; `bytes` begins
// with the ESC. Nothing when the sequence is cut short.
std::optional<RawKey> ControlSequence(std::string_view bytes) {
  // The Linux console's F1 to F5: ESC [ [ A to ESC [ [ E.
  if (bytes.size() >= 3 && bytes[1] == '[' && bytes[2] == '[') {
    if (bytes.size() < 4) return std::nullopt;
    const char letter = bytes[3];
    if (letter >= 'A' && letter <= 'E')
      return RawKey{4, ExtendedKey(static_cast<unsigned char>(scan_code::kF1 + letter - 'A'))};
    return RawKey{4, std::nullopt};
  }
  std::size_t end = 2;
  while (end < bytes.size() && IsParameterByte(bytes[end])) ++end;
  if (end == bytes.size()) return std::nullopt;
  const std::string_view parameters = bytes.substr(2, end - 2);
  const char final_byte = bytes[end];
  std::optional<Key> key;
  if (final_byte == '~' && bytes[1] == '[') {
    key = NumberedKey(parameters);
  } else if (IsFinalByte(final_byte)) {
    key = FinalLetterKey(final_byte);
  }
  // Any other byte ends a sequence that no key sends; it is dropped with it.
  return RawKey{end + 1, key};
}

RawKey EscapeKey(std::string_view bytes, bool complete, bool caps_lock) {
  const RawKey lone_escape{1, TranslateCharacter(U'\x1b', caps_lock)};
  if (bytes.size() == 1) return complete ? lone_escape : RawKey{};
  if (bytes[1] != '[' && bytes[1] != 'O') return lone_escape;
  if (std::optional<RawKey> sequence = ControlSequence(bytes)) return *sequence;
  return complete ? lone_escape : RawKey{};
}

RawKey TypedCharacter(std::string_view bytes, bool complete, bool caps_lock) {
  std::mbstate_t state{};
  wchar_t character = 0;
  const std::size_t length = std::mbrtowc(&character, bytes.data(), bytes.size(), &state);
  if (length == static_cast<std::size_t>(-2)) return complete ? RawKey{bytes.size(), std::nullopt} : RawKey{};
  if (length == static_cast<std::size_t>(-1)) return RawKey{1, std::nullopt};
  // A NUL byte gives 0.
  return RawKey{length == 0 ? 1 : length, TranslateCharacter(static_cast<char32_t>(character), caps_lock)};
}

}  // namespace

RawKey DecodeRawKey(std::string_view bytes, bool complete, bool caps_lock) {
  if (bytes.front() == kEscape) return EscapeKey(bytes, complete, caps_lock);
  return TypedCharacter(bytes, complete, caps_lock);
}

}  // namespace tessalum
