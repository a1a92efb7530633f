/*
 * Feeds browser key-down events to TakeKeyDown and checks two results: whether each event was
 * taken, and which PC keys were left in a TypedKeys queue. The queue also holds the Caps Lock
 * state, so the presses of one case build on each other, while a fresh queue for each case keeps
 * the cases apart. The table-driven test switches Caps Lock on before typing; the second test
 * never does, to show that letters then pass through unaltered.
 */
#include "web/browser_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tessalum {
namespace {

// The flags default to false, so a row spells out only those up to the last one it sets: the fifth
// value marks a shortcut, the sixth an auto-repeat.
struct Press {
  std::string code;
  std::string key;
  bool shift = false;
  bool num_lock = false;
  bool shortcut = false;
  bool repeat = false;
};

struct KeyDownCase {
  const char* what;
  std::vector<Press> presses;
  // One entry per press, in order. False does not mean without effect: the first CapsLock press
  // gives false, yet the 'a' after it arrives small.
  std::vector<bool> taken;
  std::vector<Key> keys;
};

TEST(BrowserKeysTest, KeyEventsBecomeTheKeysThePCKeyboardWouldGive) {
  using namespace scan_code;
  const KeyDownCase cases[] = {
      {"a plain letter arrives as a capital", {{"KeyA", "a"}}, {true}, {CharacterKey('A')}},
      {"a shifted letter arrives small", {{"KeyA", "A", true}}, {true}, {CharacterKey('a')}},
      {"the Caps Lock key toggles, and the browser keeps it",
       {{"CapsLock", "CapsLock"}, {"KeyA", "a"}, {"CapsLock", "CapsLock"}, {"KeyB", "b"}},
       {false, true, false, true},
       {CharacterKey('a'), CharacterKey('B')}},
      {"a held Caps Lock toggles once",
       {{"CapsLock", "CapsLock"}, {"CapsLock", "CapsLock", false, false, false, true}, {"KeyA", "a"}},
       {false, false, true},
       {CharacterKey('a')}},
      {"the control keys",
       {{"Backspace", "Backspace"}, {"Enter", "Enter"}, {"Escape", "Escape"}},
       {true, true, true},
       {kBackKey, CharacterKey('\r'), CharacterKey(0x1b)}},
      {"Tab and Shift+Tab stay the page's, to move between the player and its controls",
       {{"Tab", "Tab"}, {"Tab", "Tab", true}},
       {false, false},
       {}},
      {"the space bar is a character", {{"Space", " "}}, {true}, {kSpaceKey}},
      {"function and cursor keys are extended keys",
       {{"F1", "F1"}, {"F10", "F10"}, {"F11", "F11"}, {"F12", "F12"}, {"ArrowUp", "ArrowUp"}, {"PageDown", "PageDown"}},
       {true, true, true, true, true, true},
       {ExtendedKey(kF1), ExtendedKey(kF1 + 9), ExtendedKey(kF11), ExtendedKey(kF12), ExtendedKey(kUp),
        ExtendedKey(kPageDown)}},
      {"the keypad's digits are cursor keys with Num Lock off and digits with it on",
       {{"Numpad8", "ArrowUp"}, {"Numpad8", "8", false, true}, {"NumpadEnter", "Enter", false, true}},
       {true, true, true},
       {ExtendedKey(kUp), CharacterKey('8'), CharacterKey('\r')}},
      {"characters are taken in code page 437",
       {{"KeyE", "é"}, {"Digit2", "²"}},
       {true, true},
       {CharacterKey(0x82), CharacterKey(0xfd)}},
      {"a character the code page lacks, a dead key and Shift give nothing",
       {{"KeyE", "€"}, {"BracketLeft", "Dead"}, {"ShiftLeft", "Shift"}},
       {false, false, false},
       {}},
      {"shortcuts stay the browser's",
       {{"KeyR", "r", false, false, true}, {"F5", "F5", false, false, true}},
       {false, false},
       {}},
  };
  for (const KeyDownCase& key_case : cases) {
    SCOPED_TRACE(key_case.what);
    TypedKeys keys;
    keys.SwitchCapsLockOn();
    std::vector<bool> taken;
    for (const Press& press : key_case.presses) {
      // The argument takes repeat before shortcut, the reverse of Press, so the two must be passed
      // crosswise; in the order of Press a held Caps Lock would count as a shortcut.
      taken.push_back(
          TakeKeyDown(keys, {press.code, press.key, press.shift, press.num_lock, press.repeat, press.shortcut}));
    }
    std::vector<Key> typed;
    while (!keys.empty()) typed.push_back(keys.Next());
    EXPECT_EQ(taken, key_case.taken);
    EXPECT_EQ(typed, key_case.keys);
  }
}

TEST(BrowserKeysTest, UntilCapsLockIsSwitchedOnTextArrivesAsTheBrowserCasedIt) {
  TypedKeys keys;
  TakeKeyDown(keys, {"KeyA", "a"});
  TakeKeyDown(keys, {"KeyB", "B", true});
  TakeKeyDown(keys, {"CapsLock", "CapsLock"});
  TakeKeyDown(keys, {"KeyC", "c"});
  // Three keys from four presses: CapsLock queues nothing. ASSERT, because the calls to Next below
  // need three keys waiting.
  ASSERT_EQ(keys.size(), 3u);
  EXPECT_EQ(keys.Next(), CharacterKey('a'));
  EXPECT_EQ(keys.Next(), CharacterKey('B'));
  EXPECT_EQ(keys.Next(), CharacterKey('c'));
}

}  // namespace
}  // namespace tessalum
