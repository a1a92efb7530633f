// What the core needs from the machine it runs on. A front-end (headless,
// terminal, window, text, web) realises this class; the core is handed one
// and never knows which. Starting the course's main program is the core's own
// business (process/start_program.h); a front-end only lends its display.
#pragma once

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
  // The key just waited for is not one this wait takes; the bell rings for
  // it next. A front-end that reads the screen out says so, for a student
  // who cannot hear the bell.
  virtual void KeyRefused() {}

  // Whether the keyboard's Caps Lock is on.
  virtual bool GetCapsLock() = 0;
  // Switches the keyboard's Caps Lock on (there is no switching it off).
  virtual void SwitchCapsLockOn() = 0;

  // Throws RunEnd if the run must end now (a signal asked for it since the
  // last wait). Called between lesson records, so that a long stretch of
  // records without a wait still ends at once.
  virtual void EndIfInterrupted() = 0;

  // Hands the display back in a clean state: another program is about to take
  // this one's place.
  virtual void ReleaseDisplay() = 0;
  // Takes the display again after that program could not be started, ready to
  // show the screen once more.
  virtual void RestoreDisplay() = 0;
};

}  // namespace tessalum
