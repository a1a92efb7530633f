// Pictures in the sixel format of DEC terminals, encoded by libsixel.
#pragma once

#include <string>

#include "common/png/png_image.h"

namespace tessalum {

// `image` as one sixel image in two colours, black and white (pixels of 128
// and more), with its size declared, every pixel drawn.
std::string EncodeSixel(const GreyImage& image);

}  // namespace tessalum
