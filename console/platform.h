// What the core needs from the machine it runs on. A front-end (headless,
// terminal, window) realises this class; the core is handed one and never
// knows which.
#pragma once

#include <filesystem>

#include "console/key.h"

namespace tessalum {

class Screen;

class Platform {
 public:
  virtual ~Platform() = default;

  // Brings what the student sees up to date with the screen model. Called each
  // time the program is about to wait for a key, not after every character.
  virtual void Present(const Screen& screen) = 0;

  // Blocks, using no CPU, until the oldest typed-ahead key is available and
  // returns it; keys are never lost or reordered and nothing is echoed. Throws
  // RunEnd when no key can ever come (a key script used up, the window closed).
  virtual Key WaitForKey() = 0;

  // Sounds the 800 Hz bell for about 0.22 seconds, without waiting for it.
  virtual void SoundBell() = 0;

  // Reads and switches on the keyboard's Caps Lock state.
  virtual bool GetCapsLock() = 0;
  virtual void SetCapsLock() = 0;

  // Replaces this process with the executable `program`, having handed the
  // display back in a clean state. Returns only if it could not be started,
  // with the front-end ready to show the program's screen again.
  virtual void StartProgram(const std::filesystem::path& program) = 0;
};

}  // namespace tessalum
