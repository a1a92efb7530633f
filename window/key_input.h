// Keys from SDL's keyboard events, in the order they were typed: key presses
// and text input become the keyboard keys and text of common/typed_keys.h.
#pragma once

#include <SDL.h>

#include <cstddef>

#include "common/keys/typed_keys.h"
#include "console/key.h"

namespace tessalum {

class KeyInput {
 public:
  // Takes the keys a key press or text input brings; other events bring none.
  void Take(const SDL_Event& event);
  bool empty() const { return keys_.empty(); }
  // The oldest key not yet handed out; only when not empty.
  Key Next() { return keys_.Next(); }

  bool caps_lock() const;
  void SwitchCapsLockOn() { keys_.SwitchCapsLockOn(); }

 private:
  TypedKeys keys_;
  // Of the latest key press: the Shift state for the text that press typed.
  Uint16 modifiers_ = KMOD_NONE;
};

// Alt+Enter, which switches between a window and the full screen and is not a key.
bool IsFullScreenToggle(const SDL_KeyboardEvent& press);

}  // namespace tessalum
