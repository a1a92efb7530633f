// The 8 by 8 rendering of code page 437 that paints every character cell.
#pragma once

#include <cstdint>
#include <span>

namespace tessalum {

// Eight rows, top first; bit 7 of each is the leftmost pixel.
std::span<const std::uint8_t, 8> Glyph(unsigned char code);

}  // namespace tessalum
