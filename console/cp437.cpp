/*
 * Converts between one-byte character codes, Unicode and UTF-8. Code to Unicode is a plain table
 * lookup; the way back is a binary search in a sorted table built from the same data at first use.
 * DecodeUtf8 reverses AppendUtf8, but the checks are all in the decoder: the encoder expects a
 * valid character.
 */
#include "console/cp437.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

namespace tessalum {

namespace {

constexpr std::array<char32_t, 256> kCp437 = {
#include "console/cp437_unicode.inc"
};

// Unicode to code, sorted by Unicode for a binary search. Code 0 is left out:
// a blank maps back to 32.
std::array<std::pair<char32_t, unsigned char>, 255> MakeReverseTable() {
  std::array<std::pair<char32_t, unsigned char>, 255> table{};
  for (int code = 1; code < 256; ++code) {
    table[static_cast<std::size_t>(code - 1)] = {kCp437[static_cast<std::size_t>(code)],
                                                 static_cast<unsigned char>(code)};
  }
  // Pairs sort by character and then by code, so among equal characters the lowest code would come
  // first.
  std::sort(table.begin(), table.end());
  return table;
}

}  // namespace

char32_t Cp437ToUnicode(unsigned char code) { return kCp437[code]; }

std::optional<unsigned char> UnicodeToCp437(char32_t character) {
  static const auto table = MakeReverseTable();
  // Code 0 is below every code in the table, so the search cannot step past an entry for
  // `character`.
  auto found = std::lower_bound(table.begin(), table.end(), std::pair{character, static_cast<unsigned char>(0)});
  // For a missing character the search stops at the next greater one or at the end, hence both
  // tests.
  if (found == table.end() || found->first != character) return std::nullopt;
  return found->second;
}

void AppendUtf8(std::string& out, char32_t character) {
  auto byte = [&out](char32_t value) { out.push_back(static_cast<char>(value)); };
  if (character < 0x80) {
    byte(character);
  } else if (character < 0x800) {
    byte(0xC0 | (character >> 6));
    byte(0x80 | (character & 0x3F));
  } else if (character < 0x10000) {
    // U+2500 becomes E2 94 80: its top 4 bits give 2, the next 6 give 0x14 and the last 6 give 0.
    byte(0xE0 | (character >> 12));
    byte(0x80 | ((character >> 6) & 0x3F));
    byte(0x80 | (character & 0x3F));
  } else {
    byte(0xF0 | (character >> 18));
    byte(0x80 | ((character >> 12) & 0x3F));
    byte(0x80 | ((character >> 6) & 0x3F));
    byte(0x80 | (character & 0x3F));
  }
}

// `position` must lie inside `text`. It moves past the character on success and stays put on
// failure, so the caller decides how to go on.
std::optional<char32_t> DecodeUtf8(std::string_view text, std::size_t& position) {
  // The smallest value each length may carry: anything less is an overlong form.
  constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  const auto lead = static_cast<unsigned char>(text[position]);
  std::size_t length = 0;
  char32_t value = 0;
  if (lead < 0x80) {
    length = 1;
    value = lead;
  } else if (lead >= 0xC0 && lead < 0xE0) {
    length = 2;
    value = lead & 0x1F;
  } else if (lead >= 0xE0 && lead < 0xF0) {
    length = 3;
    value = lead & 0x0F;
  } else if (lead >= 0xF0 && lead < 0xF8) {
    length = 4;
    value = lead & 0x07;
  }
  // The length is still 0 for a byte that cannot lead, such as 0x80 or 0xF8. The second test
  // refuses a character cut off by the end, before its bytes are read.
  if (length == 0 || position + length > text.size()) return std::nullopt;
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[position + i]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    value = (value << 6) | (next & 0x3F);
  }
  const bool surrogate = value >= 0xD800 && value <= 0xDFFF;
  // The bytes C0 80 carry the value 0 in two bytes, less than the 0x80 that length 2 needs, and
  // are refused.
  if (value < kLeast[length] || surrogate || value > 0x10FFFF) return std::nullopt;
  position += length;
  return value;
}

}  // namespace tessalum
