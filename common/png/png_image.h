// PNG pictures of the canvas, for screenshots, authors' page views and
// terminals that take PNG images.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/files/output_file.h"
#include "console/screen.h"

namespace tessalum {

// A grey image, one byte a pixel, rows top first.
struct GreyImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;
};

// The canvas at its own 640 by 200 pixels: lit pixels white, the rest black.
GreyImage CanvasImage(const Screen& screen);

// `image` as the bytes of an 8-bit greyscale PNG; nothing when memory ran out.
std::optional<std::string> EncodePng(const GreyImage& image);

// The base64 form of `bytes`, padded: how PNG bytes travel inside text, in a
// terminal's picture command or a page's data: address.
std::string Base64(std::string_view bytes);

// Writes `image` as an 8-bit greyscale PNG to `path`, whole or not at all as
// WriteFileWhole does for `target`; false with `error` set on failure.
bool WritePng(const GreyImage& image, const std::filesystem::path& path, OutputTarget target, std::string& error);

}  // namespace tessalum
