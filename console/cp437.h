// Code page 437, the character set of the screen and of lesson files, and its
// mapping to Unicode for front-ends and tools that speak UTF-8.
#pragma once

#include <optional>
#include <string>

namespace tessalum {

// Codes 1-31 and 127 map to their picture glyphs; code 0 maps to a blank.
char32_t Cp437ToUnicode(unsigned char code);
// The code page 437 code of a Unicode character, if the code page has it.
std::optional<unsigned char> UnicodeToCp437(char32_t character);

void AppendUtf8(std::string& out, char32_t character);
// Decodes the UTF-8 sequence at text[position], advancing position past it;
// nullopt for a malformed sequence, an overlong form, a surrogate or a value
// past U+10FFFF. Every reader of UTF-8 input decodes with this.
std::optional<char32_t> DecodeUtf8(std::string_view text, std::size_t& position);

}  // namespace tessalum
