/*
 * Creates the window and draws the canvas into it. Showing a canvas uploads it and then redraws; a
 * redraw alone reuses the last upload, so a resized window needs no new canvas. Failure to open is
 * returned to the caller as null with a message, whereas failure to draw throws a RunEnd.
 */
#include "window/display.h"

#include "common/pixels/canvas_pixels.h"
#include "console/run_end.h"

namespace tessalum {

namespace {

constexpr std::uint32_t kLit = 0xFFFFFF;
constexpr std::uint32_t kDark = 0x000000;
// This SDL format takes 32 bits a pixel with the top byte unused, which is why it matches
// std::uint32_t and four bytes a pixel.
constexpr Uint32 kPixelFormat = SDL_PIXELFORMAT_RGB888;
constexpr int kBytesPerPixel = 4;

[[noreturn]] void FailDrawing() { throw RunEnd{kExitFatal, std::string("cannot draw the window: ") + SDL_GetError()}; }

}  // namespace

CanvasPixels PixelsOf(const Screen& screen) {
  CanvasPixels pixels;
  pixels.reserve(Screen::kWidth * Screen::kHeight);
  UnpackCanvas(screen, [&pixels](bool lit) { pixels.push_back(lit ? kLit : kDark); });
  return pixels;
}

std::unique_ptr<Display> Display::Open(WindowSize size, std::string& error) {
  std::unique_ptr<Display> display(new Display);
  if (!display->Create(size)) {
    // Read before the return destroys the half-made display, whose clean-up calls SDL again and
    // could replace the message.
    error = SDL_GetError();
    return nullptr;
  }
  return display;
}

// Each step needs the one before it. On failure, whatever was already made stays in the members
// for the destructor to release.
bool Display::Create(WindowSize size) {
  window_ = SDL_CreateWindow("Tessalum", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height,
                             SDL_WINDOW_RESIZABLE);
  if (window_ == nullptr) return false;
  // 320 by 240, which is itself 4:3.
  SDL_SetWindowMinimumSize(window_, Screen::kWidth / 2, Screen::kWidth * 3 / 8);
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  if (renderer_ == nullptr) return false;
  canvas_ = SDL_CreateTexture(renderer_, kPixelFormat, SDL_TEXTUREACCESS_STREAMING, Screen::kWidth, Screen::kHeight);
  if (canvas_ == nullptr) return false;
  // A new texture is all background, so an early redraw shows a dark canvas.
  SDL_SetTextureScaleMode(canvas_, SDL_ScaleModeNearest);
  return true;
}

Display::~Display() {
  // Destroying the renderer destroys its textures.
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
}

void Display::Show(const CanvasPixels& canvas) {
  // The row length is 640 * 4 = 2560 bytes. SDL reads 200 such rows, so `canvas` must hold at
  // least 128000 pixels.
  if (SDL_UpdateTexture(canvas_, nullptr, canvas.data(), Screen::kWidth * kBytesPerPixel) != 0) FailDrawing();
  Redraw();
}

// Keeps the second texture until the whole-number scales change: scales of 2 and 4 need 1280 by
// 800, and another window size with the same scales reuses it. If creation fails, `enlarged_` is
// null when the exception leaves, so the destroyed texture is not used again.
void Display::PrepareEnlarged(const CanvasFit& fit) {
  const int width = Screen::kWidth * fit.scale_x;
  const int height = Screen::kHeight * fit.scale_y;
  if (enlarged_ != nullptr && width == enlarged_width_ && height == enlarged_height_) return;
  if (enlarged_ != nullptr) SDL_DestroyTexture(enlarged_);
  enlarged_ = SDL_CreateTexture(renderer_, kPixelFormat, SDL_TEXTUREACCESS_TARGET, width, height);
  if (enlarged_ == nullptr) FailDrawing();
  SDL_SetTextureScaleMode(enlarged_, SDL_ScaleModeLinear);
  enlarged_width_ = width;
  enlarged_height_ = height;
}

void Display::Redraw() {
  int output_width = 0;
  int output_height = 0;
  if (SDL_GetRendererOutputSize(renderer_, &output_width, &output_height) != 0) FailDrawing();
  const CanvasFit fit = FitCanvas(output_width, output_height);
  PrepareEnlarged(fit);
  const SDL_Rect picture{fit.picture.x, fit.picture.y, fit.picture.width, fit.picture.height};
  // The steps run in this order and stop at the first failure. The target must return to the
  // window before the clear, which blackens the area around the picture.
  const bool drawn = SDL_SetRenderTarget(renderer_, enlarged_) == 0 &&
                     SDL_RenderCopy(renderer_, canvas_, nullptr, nullptr) == 0 &&
                     SDL_SetRenderTarget(renderer_, nullptr) == 0 &&
                     SDL_SetRenderDrawColor(renderer_, 0, 0, 0, SDL_ALPHA_OPAQUE) == 0 &&
                     SDL_RenderClear(renderer_) == 0 && SDL_RenderCopy(renderer_, enlarged_, nullptr, &picture) == 0;
  if (!drawn) FailDrawing();
  SDL_RenderPresent(renderer_);
}

void Display::ToggleFullScreen() {
  // The whole mask is compared because the desktop flag includes the bit of ordinary full screen;
  // a test for nonzero would accept that too.
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
  // Failing to change is no fault: the window simply stays as it is.
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

Frame Display::ReadFrame() const {
  Frame frame;
  SDL_GetRendererOutputSize(renderer_, &frame.width, &frame.height);
  frame.pixels.resize(static_cast<std::size_t>(frame.width * frame.height));
  if (SDL_RenderReadPixels(renderer_, nullptr, kPixelFormat, frame.pixels.data(), frame.width * kBytesPerPixel) != 0) {
    FailDrawing();
  }
  // Clears the unused top byte, so that a lit pixel compares equal to 0xFFFFFF.
  for (std::uint32_t& pixel : frame.pixels) pixel &= 0xFFFFFF;
  return frame;
}

}  // namespace tessalum
