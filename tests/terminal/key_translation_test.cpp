/*
 * Feeds single terminal inputs through TranslateInput and compares each result with the key a PC
 * keyboard would have given, or with no key at all. An input is either a character or a curses key
 * code, and a flag in it says which. The Caps Lock state is passed in as an argument, so the tests
 * run without opening a terminal or starting curses.
 */
#include "terminal/key_translation.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <string>

namespace tessalum {
namespace {

// An empty key means that the input must give no key, which is not the same as a key holding
// character 0.
struct Case {
  const char* what;
  TerminalInput input;
  bool caps_lock;
  std::optional<Key> key;
};

TerminalInput Character(wint_t character) { return {false, character}; }
// The flag tells a key code from a character of the same number, so both can share one wint_t.
TerminalInput KeyCode(int key_code) { return {true, static_cast<wint_t>(key_code)}; }

// The PC's scan codes are written as numbers, not as the constants that the
// translation itself uses, so that a wrong constant cannot pass unseen.
TEST(KeyTranslationTest, TerminalInputBecomesThePcKey) {
  // Caps Lock turns the case round: with it on, 'a' gives 'A' and 'A' gives 'a'. The accented
  // letter keeps its small form, 0x82. The function keys do not form one run: F1 to F10 go from 59
  // to 68, but F11 and F12 are 133 and 134.
  const Case cases[] = {
      {"plain letter with Caps Lock", Character('a'), true, CharacterKey('A')},
      {"shifted letter with Caps Lock", Character('A'), true, CharacterKey('a')},
      {"plain letter without Caps Lock", Character('a'), false, CharacterKey('a')},
      {"digit", Character('7'), true, CharacterKey('7')},
      {"punctuation", Character('?'), true, CharacterKey('?')},
      {"space", Character(' '), true, CharacterKey(' ')},
      {"Backspace sending DEL", Character(127), true, kBackKey},
      {"Backspace sending BS", Character(8), true, kBackKey},
      {"Backspace as a key code", KeyCode(KEY_BACKSPACE), true, kBackKey},
      {"Enter sending CR", Character('\r'), true, CharacterKey('\r')},
      {"Enter sending LF", Character('\n'), true, CharacterKey('\r')},
      {"keypad Enter", KeyCode(KEY_ENTER), true, CharacterKey('\r')},
      {"Esc", Character(27), true, CharacterKey('\x1b')},
      {"Tab", Character('\t'), true, CharacterKey('\t')},
      {"a letter of the code page", Character(U'\u00e9'), true, CharacterKey('\x82')},
      {"a letter beyond the code page", Character(U'\u20ac'), true, std::nullopt},
      {"Up", KeyCode(KEY_UP), true, ExtendedKey(72)},
      {"Down", KeyCode(KEY_DOWN), true, ExtendedKey(80)},
      {"Left", KeyCode(KEY_LEFT), true, ExtendedKey(75)},
      {"Right", KeyCode(KEY_RIGHT), true, ExtendedKey(77)},
      {"Home", KeyCode(KEY_HOME), true, ExtendedKey(71)},
      {"End", KeyCode(KEY_END), true, ExtendedKey(79)},
      {"Page Up", KeyCode(KEY_PPAGE), true, ExtendedKey(73)},
      {"Page Down", KeyCode(KEY_NPAGE), true, ExtendedKey(81)},
      {"Insert", KeyCode(KEY_IC), true, ExtendedKey(82)},
      {"Delete", KeyCode(KEY_DC), true, ExtendedKey(83)},
      {"keypad top left", KeyCode(KEY_A1), true, ExtendedKey(71)},
      {"keypad bottom right", KeyCode(KEY_C3), true, ExtendedKey(81)},
      {"F1", KeyCode(KEY_F(1)), true, ExtendedKey(59)},
      {"F5", KeyCode(KEY_F(5)), true, ExtendedKey(63)},
      {"F10", KeyCode(KEY_F(10)), true, ExtendedKey(68)},
      {"F11", KeyCode(KEY_F(11)), true, ExtendedKey(133)},
      {"F12", KeyCode(KEY_F(12)), true, ExtendedKey(134)},
      {"a key with no PC counterpart", KeyCode(KEY_F(13)), true, std::nullopt},
      {"a resize report", KeyCode(KEY_RESIZE), true, std::nullopt},
      {"code 0", Character(0), true, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TranslateInput(c.input, c.caps_lock), c.key) << c.what;
  }
}

}  // namespace
}  // namespace tessalum
