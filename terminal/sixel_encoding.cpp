/*
 * Turns a grey image into sixel text through libsixel with a fixed palette of two colours.
 * EncodeSixel reduces the pixels to palette indices, and the library hands its output to Append
 * piece by piece, which adds it to the result string. The dither object holding the palette is
 * made on first use and shared by later calls, while the output object is made for each call
 * because it holds the address of that call's string.
 */
#include "terminal/sixel_encoding.h"

#include <sixel.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

namespace tessalum {

namespace {

struct DitherReleaser {
  void operator()(sixel_dither_t* dither) const { sixel_dither_unref(dither); }
};
struct OutputReleaser {
  void operator()(sixel_output_t* output) const { sixel_output_unref(output); }
};

int Append(char* data, int size, void* bytes) {
  static_cast<std::string*>(bytes)->append(data, static_cast<std::size_t>(size));
  return 0;
}

// Palette entry 0 black, 1 white: the picture's pixels are these indices,
// so the library has no colours to choose.
std::unique_ptr<sixel_dither_t, DitherReleaser> TwoColours() {
  sixel_dither_t* dither = nullptr;
  if (SIXEL_FAILED(sixel_dither_new(&dither, 2, nullptr))) throw std::bad_alloc();
  unsigned char palette[] = {0, 0, 0, 255, 255, 255};
  sixel_dither_set_palette(dither, palette);
  sixel_dither_set_pixelformat(dither, SIXEL_PIXELFORMAT_PAL8);
  return std::unique_ptr<sixel_dither_t, DitherReleaser>(dither);
}

}  // namespace

std::string EncodeSixel(const GreyImage& image) {
  std::string bytes;
  // An image without pixels gives an empty string and never reaches the library.
  if (image.width <= 0 || image.height <= 0) return bytes;
  static const std::unique_ptr<sixel_dither_t, DitherReleaser> dither = TwoColours();
  sixel_output_t* raw_output = nullptr;
  if (SIXEL_FAILED(sixel_output_new(&raw_output, Append, &bytes, nullptr))) throw std::bad_alloc();
  const std::unique_ptr<sixel_output_t, OutputReleaser> output(raw_output);
  // 7-bit introducers: 8-bit C1 codes are not UTF-8.
  sixel_output_set_8bit_availability(output.get(), 0);
  std::vector<unsigned char> indices(image.pixels.size());
  // Only the top bit is kept: 127 becomes 0 and 128 becomes 1, the two entries the palette has.
  std::transform(image.pixels.begin(), image.pixels.end(), indices.begin(),
                 [](std::uint8_t grey) { return static_cast<unsigned char>(grey >> 7); });
  if (SIXEL_FAILED(sixel_encode(indices.data(), image.width, image.height, 8, dither.get(), output.get()))) {
    throw std::runtime_error("the sixel encoder failed");
  }
  return bytes;
}

}  // namespace tessalum
