// Windows for tests: SDL's offscreen video driver draws into memory and its
// disk audio driver writes what would be heard to a file, so the tests need
// neither a display nor a sound card.
#pragma once

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string_view>

#include "tests/support/run_binary.h"
#include "window/window_platform.h"

namespace tessalum::testing {

// Chooses the offscreen and disk drivers for every SDL start from now on;
// the disk driver writes to `audio_file`.
void UseOffscreenDrivers(const std::filesystem::path& audio_file);

// Keyboard events as SDL delivers them: a key press with the modifiers held,
// and the text a press types.
SDL_Event KeyPress(SDL_Scancode key, Uint16 modifiers = KMOD_NONE);
SDL_Event TextTyped(std::string_view utf8);
// Puts an event at the end of SDL's queue, as if it had just happened.
void Push(SDL_Event event);

// A window platform of `size` on the offscreen drivers, its audio going to a
// file in a folder of its own.
class TestWindow {
 public:
  explicit TestWindow(WindowSize size = {1280, 960});
  WindowPlatform& platform() { return *platform_; }
  std::filesystem::path audio_file() const { return folder_.path() / "audio.raw"; }

 private:
  TemporaryFolder folder_;
  std::unique_ptr<WindowPlatform> platform_;
};

}  // namespace tessalum::testing
