/*
 * Defines the glyph table that Glyph reads, with its rows taken from font8x8.inc.
 */
#include "console/font.h"

namespace tessalum {

const std::uint8_t kFontGlyphs[256][8] = {
#include "console/font8x8.inc"
};

}  // namespace tessalum
