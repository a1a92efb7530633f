// The window that shows the canvas, drawn with SDL's software renderer (a
// two-colour 640 by 200 picture needs no graphics stack). The canvas goes into
// a 640 by 200 texture, is enlarged by whole numbers (at least to the
// picture's size) into a second texture and that is smoothed down into the
// 4:3 picture of common/canvas_fit.h.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/pixels/canvas_fit.h"
#include "console/screen.h"

namespace tessalum {

// The canvas as 0xRRGGBB pixels, rows top first.
using CanvasPixels = std::vector<std::uint32_t>;
CanvasPixels PixelsOf(const Screen& screen);

// What the window shows, as 0xRRGGBB pixels, rows top first.
struct Frame {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
  std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

class Display {
 public:
  // SDL's video must be running. Returns null, with `error` set, when no
  // window can be opened.
  static std::unique_ptr<Display> Open(WindowSize size, std::string& error);
  ~Display();
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  // Takes a new canvas and redraws.
  void Show(const CanvasPixels& canvas);
  // Draws the window again, fitted to its present size.
  void Redraw();
  void ToggleFullScreen();

  Frame ReadFrame() const;
  SDL_Window* window() const { return window_; }

 private:
  Display() = default;
  bool Create(WindowSize size);
  void PrepareEnlarged(const CanvasFit& fit);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* canvas_ = nullptr;
  SDL_Texture* enlarged_ = nullptr;
  int enlarged_width_ = 0;
  int enlarged_height_ = 0;
};

}  // namespace tessalum
