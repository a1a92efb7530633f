/*
 * Pushes SDL key presses and text events into the queue of a test window and reads back, through
 * WaitForKey, the PC keys they become. SDL reports a typed letter twice, as a press and as text,
 * and the table shows which of the two yields the key. Caps Lock is covered in both its phases:
 * read from the keyboard at first, and kept by the platform once SwitchCapsLockOn has been called.
 * Events must be queued before WaitForKey is called, since the test itself does the waiting.
 */
#include "window/key_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/window/test_window.h"

namespace tessalum {
namespace {

using testing::KeyPress;
using testing::Push;
using testing::TextTyped;

// One thing the student does: a key press (with the modifiers held), or the
// text that a press typed.
struct Typed {
  // Left at SDL_SCANCODE_UNKNOWN, this marks the entry as text, and PushAll then ignores the
  // modifiers and the repeat flag. Press, Held and Text fill the fields to suit.
  SDL_Scancode key = SDL_SCANCODE_UNKNOWN;
  Uint16 modifiers = KMOD_NONE;
  std::string text;
  bool repeat = false;
};

Typed Press(SDL_Scancode key, Uint16 modifiers = KMOD_NONE) { return {key, modifiers, "", false}; }
Typed Held(SDL_Scancode key) { return {key, KMOD_NONE, "", true}; }
Typed Text(std::string text) { return {SDL_SCANCODE_UNKNOWN, KMOD_NONE, std::move(text), false}; }

void PushAll(const std::vector<Typed>& typing) {
  for (const Typed& typed : typing) {
    if (typed.key == SDL_SCANCODE_UNKNOWN) {
      Push(TextTyped(typed.text));
    } else {
      SDL_Event press = KeyPress(typed.key, typed.modifiers);
      // KeyPress is given only the key and its modifiers, so the repeat mark is set on the
      // finished event before it is pushed.
      press.key.repeat = typed.repeat ? 1 : 0;
      Push(press);
    }
  }
}

struct KeyCase {
  const char* what;
  bool caps_lock_switched_on;
  std::vector<Typed> typing;
  // What WaitForKey returns, in order, without the closing '#'. It may be shorter than the typing,
  // as presses of letters and of Caps Lock give no key themselves.
  std::vector<Key> keys;
};

TEST(KeyInputTest, KeyboardEventsBecomeTheKeysThePCKeyboardWouldGive) {
  using namespace scan_code;
  // Press(A) with Text("a") gives one key, not two: the text brings the character. Once Caps Lock
  // is switched on, the case follows Shift and the platform's own state, not the text: unshifted
  // "a" and, under KMOD_CAPS, unshifted "A" both give 'A'. After a Caps Lock press the same rule
  // turns around, so plain "a" stays 'a' and shifted "B" stays 'B'.
  const KeyCase cases[] = {
      {"a plain letter arrives as a capital", true, {Press(SDL_SCANCODE_A), Text("a")}, {CharacterKey('A')}},
      {"a shifted letter arrives small", true, {Press(SDL_SCANCODE_A, KMOD_LSHIFT), Text("A")}, {CharacterKey('a')}},
      {"the keyboard's own Caps Lock changes nothing",
       true,
       {Press(SDL_SCANCODE_A, KMOD_CAPS), Text("A"), Press(SDL_SCANCODE_B, KMOD_CAPS | KMOD_RSHIFT), Text("b")},
       {CharacterKey('A'), CharacterKey('b')}},
      {"the Caps Lock key toggles as a real one would",
       true,
       {Press(SDL_SCANCODE_CAPSLOCK), Press(SDL_SCANCODE_A), Text("a"), Press(SDL_SCANCODE_B, KMOD_LSHIFT), Text("B"),
        Press(SDL_SCANCODE_CAPSLOCK), Press(SDL_SCANCODE_C), Text("c")},
       {CharacterKey('a'), CharacterKey('B'), CharacterKey('C')}},
      {"a held Caps Lock key toggles once",
       true,
       {Press(SDL_SCANCODE_CAPSLOCK), Held(SDL_SCANCODE_CAPSLOCK), Held(SDL_SCANCODE_CAPSLOCK), Press(SDL_SCANCODE_D),
        Text("d")},
       {CharacterKey('d')}},
      {"before Caps Lock is switched on letters come as the keyboard cased them",
       false,
       {Press(SDL_SCANCODE_A), Text("a"), Press(SDL_SCANCODE_B, KMOD_LSHIFT), Text("B"), Press(SDL_SCANCODE_CAPSLOCK),
        Press(SDL_SCANCODE_C), Text("c")},
       {CharacterKey('a'), CharacterKey('B'), CharacterKey('c')}},
      {"Shift leaves other characters alone",
       true,
       {Press(SDL_SCANCODE_1), Text("1"), Press(SDL_SCANCODE_1, KMOD_LSHIFT), Text("!")},
       {CharacterKey('1'), CharacterKey('!')}},
      {"text is taken in code page 437, dropping what it lacks and pictures of control codes",
       true,
       {Text("\u00e9"), Text("\u20ac"), Text("\u00bd"), Text("\u263a"), Text("\u2190"), Text(" ")},
       {CharacterKey('\x82'), CharacterKey('\xab'), CharacterKey(' ')}},
      {"one text event may carry several characters",
       true,
       {Text("ab\u00e9")},
       {CharacterKey('A'), CharacterKey('B'), CharacterKey('\x82')}},
      {"the control keys",
       true,
       {Press(SDL_SCANCODE_BACKSPACE), Press(SDL_SCANCODE_RETURN), Press(SDL_SCANCODE_KP_ENTER),
        Press(SDL_SCANCODE_ESCAPE), Press(SDL_SCANCODE_TAB)},
       {CharacterKey('\b'), CharacterKey('\r'), CharacterKey('\r'), CharacterKey('\x1b'), CharacterKey('\t')}},
      {"the function keys",
       true,
       {Press(SDL_SCANCODE_F1), Press(SDL_SCANCODE_F2), Press(SDL_SCANCODE_F10), Press(SDL_SCANCODE_F11),
        Press(SDL_SCANCODE_F12)},
       {ExtendedKey(59), ExtendedKey(60), ExtendedKey(68), ExtendedKey(133), ExtendedKey(134)}},
      {"the cursor and editing keys",
       true,
       {Press(SDL_SCANCODE_UP), Press(SDL_SCANCODE_DOWN), Press(SDL_SCANCODE_LEFT), Press(SDL_SCANCODE_RIGHT),
        Press(SDL_SCANCODE_HOME), Press(SDL_SCANCODE_END), Press(SDL_SCANCODE_PAGEUP), Press(SDL_SCANCODE_PAGEDOWN),
        Press(SDL_SCANCODE_INSERT), Press(SDL_SCANCODE_DELETE)},
       {ExtendedKey(72), ExtendedKey(80), ExtendedKey(75), ExtendedKey(77), ExtendedKey(71), ExtendedKey(79),
        ExtendedKey(73), ExtendedKey(81), ExtendedKey(82), ExtendedKey(83)}},
      {"the keypad is the cursor keys with Num Lock off and digits with it on",
       true,
       {Press(SDL_SCANCODE_KP_8), Press(SDL_SCANCODE_KP_PERIOD), Press(SDL_SCANCODE_KP_8, KMOD_NUM), Text("8")},
       {ExtendedKey(kUp), ExtendedKey(kDelete), CharacterKey('8')}},
      {"typed-ahead keys keep their order",
       true,
       {Press(SDL_SCANCODE_X), Text("x"), Press(SDL_SCANCODE_F1), Press(SDL_SCANCODE_BACKSPACE), Press(SDL_SCANCODE_Y),
        Text("y"), Press(SDL_SCANCODE_LEFT)},
       {CharacterKey('X'), ExtendedKey(kF1), CharacterKey('\b'), CharacterKey('Y'), ExtendedKey(kLeft)}},
  };
  for (const KeyCase& key_case : cases) {
    SCOPED_TRACE(key_case.what);
    // A window for each case, so that a Caps Lock state toggled by one row does not reach the
    // next.
    testing::TestWindow window;
    WindowPlatform& platform = window.platform();
    // Switched on before anything is typed, so that it holds for the first letter too.
    if (key_case.caps_lock_switched_on) platform.SwitchCapsLockOn();
    PushAll(key_case.typing);
    // A last key shows that nothing more came before it.
    PushAll({Text("#")});
    std::vector<Key> keys;
    // '#' can end the loop because no case expects it and, not being a letter, it comes through
    // the same whatever the Caps Lock state. Without it the last wait would have no key to return.
    for (Key key = platform.WaitForKey(); key != CharacterKey('#'); key = platform.WaitForKey()) keys.push_back(key);
    EXPECT_EQ(keys, key_case.keys);
  }
}

TEST(KeyInputTest, CapsLockReadsTheKeyboardUntilSwitchedOnAndThenItsOwnState) {
  testing::TestWindow window;
  WindowPlatform& platform = window.platform();
  // SDL's modifier state stands in for the keyboard's Caps Lock light. Setting it outright keeps
  // the first two checks from depending on the machine that runs the test.
  SDL_SetModState(KMOD_NONE);
  EXPECT_FALSE(platform.GetCapsLock());
  SDL_SetModState(KMOD_CAPS);
  EXPECT_TRUE(platform.GetCapsLock());
  // The keyboard's Caps Lock is put off again before the switch, so the true that follows can only
  // come from the platform's own state.
  SDL_SetModState(KMOD_NONE);
  platform.SwitchCapsLockOn();
  EXPECT_TRUE(platform.GetCapsLock());
  // The Caps Lock press is not a key, so it needs the '#' behind it for the wait to return. The
  // toggle takes effect while the wait works through the queue: own state on before, off after.
  PushAll({Press(SDL_SCANCODE_CAPSLOCK), Text("#")});
  platform.WaitForKey();
  EXPECT_FALSE(platform.GetCapsLock());
  SDL_SetModState(KMOD_CAPS);
  EXPECT_FALSE(platform.GetCapsLock()) << "the keyboard's own state no longer counts";
}

}  // namespace
}  // namespace tessalum
