#include "authoring/display_image.h"

namespace tessalum::authoring {

GreyImage DisplayImage(const Screen& screen) {
  const GreyImage canvas = CanvasImage(screen);
  GreyImage display{kDisplayWidth, kDisplayHeight, {}};
  display.pixels.resize(static_cast<std::size_t>(kDisplayWidth * kDisplayHeight));
  for (int y = 0; y < kDisplayHeight; ++y) {
    const int canvas_y = y * canvas.height / kDisplayHeight;
    for (int x = 0; x < kDisplayWidth; ++x) {
      const int canvas_x = x * canvas.width / kDisplayWidth;
      display.pixels[static_cast<std::size_t>(y * kDisplayWidth + x)] =
          canvas.pixels[static_cast<std::size_t>(canvas_y * canvas.width + canvas_x)];
    }
  }
  return display;
}

}  // namespace tessalum::authoring
