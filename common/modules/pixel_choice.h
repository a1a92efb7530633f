// Whether the terminal front-end shows the canvas's own pixels: as the
// terminal's answers decide, by one graphics protocol whatever they say, or
// never (braille figures, as in any terminal).
#pragma once

namespace tessalum {

enum class PixelChoice { kAuto, kSixel, kKitty, kOff };

}  // namespace tessalum
