// Keys from SDL's keyboard events, in the order they were typed. Characters
// come from text input, so that keyboard layouts, AltGr and dead keys work;
// Backspace, Enter, Esc, Tab and the extended keys come from key presses.
//
// Caps Lock cannot be switched on from here, so once the program asks for it
// this class keeps a Caps Lock state of its own: letters then arrive as if
// Caps Lock were on (plain letters capital, shifted ones small), whatever the
// keyboard's own state, and the Caps Lock key toggles it.
#pragma once

#include <SDL.h>

#include <deque>
#include <optional>
#include <string_view>

#include "console/key.h"

namespace tessalum {

class KeyInput {
 public:
  // Takes the keys a key press or text input brings; other events bring none.
  void Take(const SDL_Event& event);
  bool empty() const { return keys_.empty(); }
  // The oldest key not yet handed out; only when not empty.
  Key Next();

  bool caps_lock() const;
  void SwitchCapsLockOn() { caps_lock_ = true; }

 private:
  void TakeKeyPress(const SDL_KeyboardEvent& press);
  void TakeText(std::string_view text);
  char32_t AsTyped(char32_t character) const;

  std::deque<Key> keys_;
  // The state kept here once the program has switched Caps Lock on; until
  // then the keyboard's own state rules and text arrives as the system cased it.
  std::optional<bool> caps_lock_;
  // Of the latest key press: the Shift state for the text that press typed.
  Uint16 modifiers_ = KMOD_NONE;
};

// Alt+Enter, which switches between a window and the full screen and is not a key.
bool IsFullScreenToggle(const SDL_KeyboardEvent& press);

}  // namespace tessalum
