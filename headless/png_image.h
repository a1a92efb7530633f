// PNG pictures of the canvas, for screenshots, authors' page views and
// terminals that take PNG images.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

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

// Writes `image` as an 8-bit greyscale PNG, whole or not at all: into a file
// beside `path`, renamed into place once every write and the close have
// succeeded. On failure that file is removed, `path` is left as it was, and
// false is returned with `error` set.
bool WritePng(const GreyImage& image, const std::filesystem::path& path, std::string& error);

}  // namespace tessalum
