#include "console/font.h"

namespace tessalum {

namespace {
constexpr std::uint8_t kFont[256][8] = {
#include "console/font8x8.inc"
};
}  // namespace

std::span<const std::uint8_t, 8> Glyph(unsigned char code) {
  return std::span<const std::uint8_t, 8>(kFont[code], 8);
}

}  // namespace tessalum
