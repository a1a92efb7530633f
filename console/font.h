// The 8 by 8 rendering of code page 437 that paints every character cell.
#pragma once

#include <cstdint>
#include <span>

namespace tessalum {

// Eight rows a character, top first; bit 7 of each is the leftmost pixel.
extern const std::uint8_t kFontGlyphs[256][8];

inline std::span<const std::uint8_t, 8> Glyph(unsigned char code) {
  return std::span<const std::uint8_t, 8>(kFontGlyphs[code], 8);
}

}  // namespace tessalum
