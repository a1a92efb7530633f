// A rectangle of pixels, in whatever pixels its user draws in.
#pragma once

namespace tessalum {

struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool empty() const { return width <= 0 || height <= 0; }
  bool operator==(const PixelRect&) const = default;
};

}  // namespace tessalum
