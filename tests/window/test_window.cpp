/*
 * Sets up SDL without a display or sound card and makes the input events that tests put in its
 * queue; failures are thrown as exceptions, so a test stops there.
 */
#include "tests/window/test_window.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace tessalum::testing {

void UseOffscreenDrivers(const std::filesystem::path& audio_file) {
  ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
  ::setenv("SDL_AUDIODRIVER", "disk", 1);
  ::setenv("SDL_DISKAUDIOFILE", audio_file.c_str(), 1);
}

SDL_Event KeyPress(SDL_Scancode key, Uint16 modifiers) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.state = SDL_PRESSED;
  event.key.keysym.scancode = key;
  event.key.keysym.sym = SDL_GetKeyFromScancode(key);
  event.key.keysym.mod = modifiers;
  return event;
}

SDL_Event TextTyped(std::string_view utf8) {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  // The zeroed event supplies the closing NUL, so one byte must stay free: a 32-byte array takes
  // at most 31.
  if (utf8.size() >= sizeof event.text.text) throw std::invalid_argument("text too long for one event");
  utf8.copy(event.text.text, utf8.size());
  return event;
}

void Push(SDL_Event event) {
  // 0 means an event filter dropped the event, which also throws.
  if (SDL_PushEvent(&event) != 1) throw std::runtime_error(std::string("cannot push an event: ") + SDL_GetError());
}

TestWindow::TestWindow(WindowSize size) {
  // Must precede Open, since SDL reads these variables as it starts its drivers.
  UseOffscreenDrivers(audio_file());
  std::string error;
  platform_ = WindowPlatform::Open(size, error);
  if (!platform_) throw std::runtime_error("no offscreen window: " + error);
}

}  // namespace tessalum::testing
