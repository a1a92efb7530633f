/*
 * Feeds SDL's keyboard events into a queue of typed keys. SDL reports a key press and the text it
 * types as separate events: presses are looked up by scancode, while text is taken as SDL delivers
 * it. The modifiers remembered from the latest press link the two, since a text event carries
 * none.
 */
#include "window/key_input.h"

#include <array>
#include <optional>

namespace tessalum {

namespace {

struct KeyboardKeyOf {
  SDL_Scancode scancode;
  KeyboardKey key;
};

// Keys that type characters, letters among them, are left out, as is keypad 5; those can arrive
// only through text events.
constexpr std::array kKeyboardKeys = {
    KeyboardKeyOf{SDL_SCANCODE_BACKSPACE, KeyboardKey::kBackspace},
    KeyboardKeyOf{SDL_SCANCODE_RETURN, KeyboardKey::kEnter},
    KeyboardKeyOf{SDL_SCANCODE_ESCAPE, KeyboardKey::kEscape},
    KeyboardKeyOf{SDL_SCANCODE_TAB, KeyboardKey::kTab},
    KeyboardKeyOf{SDL_SCANCODE_CAPSLOCK, KeyboardKey::kCapsLock},
    KeyboardKeyOf{SDL_SCANCODE_F1, KeyboardKey::kF1},
    KeyboardKeyOf{SDL_SCANCODE_F2, KeyboardKey::kF2},
    KeyboardKeyOf{SDL_SCANCODE_F3, KeyboardKey::kF3},
    KeyboardKeyOf{SDL_SCANCODE_F4, KeyboardKey::kF4},
    KeyboardKeyOf{SDL_SCANCODE_F5, KeyboardKey::kF5},
    KeyboardKeyOf{SDL_SCANCODE_F6, KeyboardKey::kF6},
    KeyboardKeyOf{SDL_SCANCODE_F7, KeyboardKey::kF7},
    KeyboardKeyOf{SDL_SCANCODE_F8, KeyboardKey::kF8},
    KeyboardKeyOf{SDL_SCANCODE_F9, KeyboardKey::kF9},
    KeyboardKeyOf{SDL_SCANCODE_F10, KeyboardKey::kF10},
    KeyboardKeyOf{SDL_SCANCODE_F11, KeyboardKey::kF11},
    KeyboardKeyOf{SDL_SCANCODE_F12, KeyboardKey::kF12},
    KeyboardKeyOf{SDL_SCANCODE_HOME, KeyboardKey::kHome},
    KeyboardKeyOf{SDL_SCANCODE_UP, KeyboardKey::kUp},
    KeyboardKeyOf{SDL_SCANCODE_PAGEUP, KeyboardKey::kPageUp},
    KeyboardKeyOf{SDL_SCANCODE_LEFT, KeyboardKey::kLeft},
    KeyboardKeyOf{SDL_SCANCODE_RIGHT, KeyboardKey::kRight},
    KeyboardKeyOf{SDL_SCANCODE_END, KeyboardKey::kEnd},
    KeyboardKeyOf{SDL_SCANCODE_DOWN, KeyboardKey::kDown},
    KeyboardKeyOf{SDL_SCANCODE_PAGEDOWN, KeyboardKey::kPageDown},
    KeyboardKeyOf{SDL_SCANCODE_INSERT, KeyboardKey::kInsert},
    KeyboardKeyOf{SDL_SCANCODE_DELETE, KeyboardKey::kDelete},
    KeyboardKeyOf{SDL_SCANCODE_KP_0, KeyboardKey::kKeypad0},
    KeyboardKeyOf{SDL_SCANCODE_KP_1, KeyboardKey::kKeypad1},
    KeyboardKeyOf{SDL_SCANCODE_KP_2, KeyboardKey::kKeypad2},
    KeyboardKeyOf{SDL_SCANCODE_KP_3, KeyboardKey::kKeypad3},
    KeyboardKeyOf{SDL_SCANCODE_KP_4, KeyboardKey::kKeypad4},
    KeyboardKeyOf{SDL_SCANCODE_KP_6, KeyboardKey::kKeypad6},
    KeyboardKeyOf{SDL_SCANCODE_KP_7, KeyboardKey::kKeypad7},
    KeyboardKeyOf{SDL_SCANCODE_KP_8, KeyboardKey::kKeypad8},
    KeyboardKeyOf{SDL_SCANCODE_KP_9, KeyboardKey::kKeypad9},
    KeyboardKeyOf{SDL_SCANCODE_KP_PERIOD, KeyboardKey::kKeypadPeriod},
    KeyboardKeyOf{SDL_SCANCODE_KP_ENTER, KeyboardKey::kKeypadEnter},
};

// Scancodes name places on the keyboard, so the match does not depend on the layout. An unlisted
// key gives nullopt.
std::optional<KeyboardKey> KeyboardKeyAt(SDL_Scancode scancode) {
  for (const KeyboardKeyOf& entry : kKeyboardKeys) {
    if (entry.scancode == scancode) return entry.key;
  }
  return std::nullopt;
}

}  // namespace

// Either Enter key with either Alt key counts. Take does not make this test, so a toggle press
// handed to it is still passed on as Enter.
bool IsFullScreenToggle(const SDL_KeyboardEvent& press) {
  const SDL_Scancode key = press.keysym.scancode;
  return (key == SDL_SCANCODE_RETURN || key == SDL_SCANCODE_KP_ENTER) && (press.keysym.mod & KMOD_ALT) != 0;
}

void KeyInput::Take(const SDL_Event& event) {
  if (event.type == SDL_KEYDOWN) {
    const SDL_KeyboardEvent& press = event.key;
    // Stored before the lookup, and for unlisted keys too, because the text that needs the Shift
    // state usually comes from a letter key outside the table.
    modifiers_ = press.keysym.mod;
    if (std::optional<KeyboardKey> key = KeyboardKeyAt(press.keysym.scancode)) {
      // Nothing is filtered by Num Lock here: its state goes along with each listed press.
      keys_.TakePress(*key, (press.keysym.mod & KMOD_NUM) != 0, press.repeat != 0);
    }
  }
  // Shift is judged as it was at the latest key press. Releases are not handled, so letting go of
  // Shift before the text event arrives does not change the result.
  if (event.type == SDL_TEXTINPUT) keys_.TakeText(event.text.text, (modifiers_ & KMOD_SHIFT) != 0);
}

// Asks SDL for the present state rather than using `modifiers_`, which changes only when a key
// press is taken.
bool KeyInput::caps_lock() const { return keys_.CapsLock((SDL_GetModState() & KMOD_CAPS) != 0); }

}  // namespace tessalum
