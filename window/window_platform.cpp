#include "window/window_platform.h"

#include <cstdlib>
#include <string_view>

#include "console/run_end.h"

namespace tessalum {

namespace {

// SDL's drivers that show nothing: its last resorts, which it would otherwise
// take when no display answers, leaving a window no one sees.
bool ShowsAWindow(std::string_view driver) { return driver != "offscreen" && driver != "dummy" && driver != "evdev"; }

// Lets SDL choose among the drivers that show a window, in its own order,
// unless SDL_VIDEODRIVER names one (as the tests do). Wayland is tried only
// where a Wayland display is named: elsewhere its library would only write
// its complaint to standard error.
void OfferOnlyShowingDrivers() {
  if (std::getenv("SDL_VIDEODRIVER") != nullptr) return;
  const bool wayland_named = std::getenv("WAYLAND_DISPLAY") != nullptr;
  std::string drivers;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const std::string_view driver = SDL_GetVideoDriver(i);
    if (!ShowsAWindow(driver) || (driver == "wayland" && !wayland_named)) continue;
    if (!drivers.empty()) drivers += ',';
    drivers += driver;
  }
  SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
}

WindowSize DesktopWindowSize() {
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return InitialWindowSize({0x7fff, 0x7fff});
  return InitialWindowSize({usable.w, usable.h});
}

}  // namespace

std::unique_ptr<WindowPlatform> WindowPlatform::Open(std::optional<WindowSize> size, std::string& error) {
  std::unique_ptr<WindowPlatform> platform(new WindowPlatform(size));
  if (!platform->OpenWindow(error)) return nullptr;
  return platform;
}

bool WindowPlatform::OpenWindow(std::string& error) {
  // The software renderer draws into the window's own surface; without this
  // hint SDL would bring up OpenGL to provide that surface.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // The program waits for the student most of the time; let the screen saver run.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  OfferOnlyShowingDrivers();
  // The window catches the signals that end a run itself (signal_events.h).
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    error = SDL_GetError();
    return false;
  }
  signals_.emplace();
  display_ = Display::Open(size_.value_or(DesktopWindowSize()), error);
  if (!display_) {
    signals_.reset();
    SDL_Quit();
    return false;
  }
  SDL_StartTextInput();
  return true;
}

void WindowPlatform::Close() {
  if (!display_) return;
  bell_.Close();
  display_.reset();
  signals_.reset();
  SDL_Quit();
}

void WindowPlatform::Present(const Screen& screen) {
  canvas_ = PixelsOf(screen);
  display_->Show(canvas_);
}

Key WindowPlatform::WaitForKey() {
  while (keys_.empty()) {
    const SDL_Event event = NextEvent();
    EndIfInterrupted();
    Handle(event);
  }
  return keys_.Next();
}

void WindowPlatform::EndIfInterrupted() {
  if (!signals_) return;
  if (const std::optional<int> signal_number = signals_->Caught()) throw EndedBySignal(*signal_number);
}

SDL_Event WindowPlatform::NextEvent() {
  SDL_Event event{};
  // While the bell sounds the wait ends in time to close the audio device.
  while (std::optional<std::uint32_t> bell_ms = bell_.MillisecondsToSilence()) {
    if (SDL_WaitEventTimeout(&event, static_cast<int>(*bell_ms) + 1) != 0) return event;
    bell_.CloseIfHeard();
  }
  if (SDL_WaitEvent(&event) == 0) throw RunEnd{kExitFatal, std::string("cannot read the keyboard: ") + SDL_GetError()};
  return event;
}

void WindowPlatform::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT: throw RunEnd{};
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        display_->Redraw();
      }
      return;
    case SDL_KEYDOWN:
      if (IsFullScreenToggle(event.key)) {
        display_->ToggleFullScreen();
        return;
      }
      break;
    default: break;
  }
  keys_.Take(event);
}

void WindowPlatform::RestoreDisplay() {
  std::string error;
  if (!OpenWindow(error)) throw RunEnd{kExitFatal, "cannot open the window again: " + error};
  display_->Show(canvas_);
}

}  // namespace tessalum
