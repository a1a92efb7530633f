// Keys as a student types them, for the front-ends that read a real keyboard
// (a window, a browser): each translates its own key events into the
// keyboard keys and text below, and this class turns them into PC key values,
// in the order they were typed. Characters come from text, so that keyboard
// layouts, AltGr and dead keys work; Backspace, Enter, Esc, Tab and the
// extended keys come from key presses.
//
// Caps Lock cannot be switched on from a front-end, so once the program asks
// for it this class keeps a Caps Lock state of its own: letters then arrive as
// if Caps Lock were on (plain letters capital, shifted ones small), whatever
// the keyboard's own state, and the Caps Lock key toggles it.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string_view>

#include "console/key.h"

namespace tessalum {

// The keys of a PC keyboard that give a key value by themselves, by their
// place on the keyboard, and Caps Lock.
enum class KeyboardKey {
  kBackspace,
  kEnter,
  kEscape,
  kTab,
  kCapsLock,
  kF1,
  kF2,
  kF3,
  kF4,
  kF5,
  kF6,
  kF7,
  kF8,
  kF9,
  kF10,
  kF11,
  kF12,
  kHome,
  kUp,
  kPageUp,
  kLeft,
  kRight,
  kEnd,
  kDown,
  kPageDown,
  kInsert,
  kDelete,
  kKeypad0,
  kKeypad1,
  kKeypad2,
  kKeypad3,
  kKeypad4,
  kKeypad6,
  kKeypad7,
  kKeypad8,
  kKeypad9,
  kKeypadPeriod,
  kKeypadEnter,
};

// The key value a press gives by itself. With Num Lock off the keypad's digits
// are the cursor keys, as on the PC; with it on they type digits, which come
// as text. Caps Lock gives none.
std::optional<Key> PressedKey(KeyboardKey key, bool num_lock);

class TypedKeys {
 public:
  // A press of `key`; `repeat` when the key is held and repeats.
  void TakePress(KeyboardKey key, bool num_lock, bool repeat);
  // The characters a press typed, in UTF-8; `shifted` when Shift was held.
  // Characters outside code page 437, and its picture glyphs, are dropped.
  void TakeText(std::string_view text, bool shifted);

  bool empty() const { return keys_.empty(); }
  std::size_t size() const { return keys_.size(); }
  // The oldest key not yet handed out; only when not empty.
  Key Next();

  // Caps Lock as the program sees it: the state kept here once the program
  // has switched it on; until then the keyboard's own state rules and text
  // arrives as the system cased it.
  bool CapsLock(bool keyboard_caps_lock) const { return caps_lock_.value_or(keyboard_caps_lock); }
  void SwitchCapsLockOn() { caps_lock_ = true; }

 private:
  char32_t AsTyped(char32_t character, bool shifted) const;

  std::deque<Key> keys_;
  std::optional<bool> caps_lock_;
};

}  // namespace tessalum
