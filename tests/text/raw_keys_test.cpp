/*
 * Checks the decoding of raw terminal bytes into keys, one call for one key at the front of the
 * input. Tables of cases go through Check, which compares the number of bytes used up and the key.
 * Together these tell three outcomes apart: a key, bytes dropped without a key, and a request for
 * more input.
 */
#include "text/raw_keys.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace tessalum {
namespace {

// A length of 0 means that nothing is used up and more bytes are needed. A positive length without
// a key means that the bytes are skipped, so that a reader can go on behind them.
struct Case {
  const char* what;
  std::string bytes;
  // True when no more bytes are to be expected, so that an unfinished sequence has to be settled
  // with what is there.
  bool complete;
  std::size_t length;
  std::optional<Key> key;
};

Key Scan(unsigned char scan) { return ExtendedKey(scan); }

class RawKeysTest : public ::testing::Test {
 protected:
  // The terminal speaks UTF-8.
  void SetUp() override { former_ = std::setlocale(LC_CTYPE, "C.UTF-8"); }
  void TearDown() override { std::setlocale(LC_CTYPE, former_.c_str()); }

  static void Check(const Case& c, bool caps_lock) {
    SCOPED_TRACE(c.what);
    const RawKey raw = DecodeRawKey(c.bytes, c.complete, caps_lock);
    EXPECT_EQ(raw.length, c.length);
    EXPECT_EQ(raw.key, c.key);
  }

  std::string former_;
};

TEST_F(RawKeysTest, SequencesOfCursorEditingAndFunctionKeysAreOneKeyEach) {
  // The sequences count as finished although more input may come. Numbers of function keys have
  // gaps: 15 is F5 (kF1 + 4) but 17 is F6 (kF1 + 5). Unknown sequences are still used up whole,
  // the overlong number with all its 15 bytes; otherwise their tails would arrive as typed
  // characters.
  const Case cases[] = {
      {"Up, cursor keys in normal mode", "\x1b[A", false, 3, Scan(scan_code::kUp)},
      {"Down", "\x1b[B", false, 3, Scan(scan_code::kDown)},
      {"Right", "\x1b[C", false, 3, Scan(scan_code::kRight)},
      {"Left", "\x1b[D", false, 3, Scan(scan_code::kLeft)},
      {"Up, cursor keys in application mode", "\x1bOA", false, 3, Scan(scan_code::kUp)},
      {"Ctrl+Up, the modifier not told apart", "\x1b[1;5A", false, 6, Scan(scan_code::kUp)},
      {"Home", "\x1b[H", false, 3, Scan(scan_code::kHome)},
      {"Home, numbered", "\x1b[1~", false, 4, Scan(scan_code::kHome)},
      {"Home, rxvt", "\x1b[7~", false, 4, Scan(scan_code::kHome)},
      {"End", "\x1bOF", false, 3, Scan(scan_code::kEnd)},
      {"End, numbered", "\x1b[4~", false, 4, Scan(scan_code::kEnd)},
      {"Insert", "\x1b[2~", false, 4, Scan(scan_code::kInsert)},
      {"Delete", "\x1b[3~", false, 4, Scan(scan_code::kDelete)},
      {"Page Up", "\x1b[5~", false, 4, Scan(scan_code::kPageUp)},
      {"Page Down", "\x1b[6~", false, 4, Scan(scan_code::kPageDown)},
      {"F1", "\x1bOP", false, 3, Scan(scan_code::kF1)},
      {"F4", "\x1bOS", false, 3, Scan(scan_code::kF1 + 3)},
      {"F1 of the Linux console", "\x1b[[A", false, 4, Scan(scan_code::kF1)},
      {"F5 of the Linux console", "\x1b[[E", false, 4, Scan(scan_code::kF1 + 4)},
      {"F5", "\x1b[15~", false, 5, Scan(scan_code::kF1 + 4)},
      {"F6, after the gap at 16", "\x1b[17~", false, 5, Scan(scan_code::kF1 + 5)},
      {"F10", "\x1b[21~", false, 5, Scan(scan_code::kF1 + 9)},
      {"F11", "\x1b[23~", false, 5, Scan(scan_code::kF11)},
      {"F12", "\x1b[24~", false, 5, Scan(scan_code::kF12)},
      {"a sequence followed by a letter", "\x1b[Ab", false, 3, Scan(scan_code::kUp)},
      {"a sequence of no PC key, Shift+Tab", "\x1b[Z", false, 3, std::nullopt},
      {"a number of no PC key", "\x1b[16~", false, 5, std::nullopt},
      {"a number too long", "\x1b[123456789012~", false, 15, std::nullopt},
  };
  // Caps Lock is on here, yet the letter that ends a sequence must not change case: ESC [ A is
  // still Up.
  for (const Case& c : cases) Check(c, true);
}

TEST_F(RawKeysTest, EscAloneWaitsForWhatMayFollowAndIsTheEscKeyWhenNothingDoes) {
  // The same bytes can give different results depending on `complete`. ESC [ gives length 0 while
  // more may come; once nothing does, it gives the Esc key with length 1 and leaves the "[" for
  // the next call.
  const Case cases[] = {
      {"ESC, more may come", "\x1b", false, 0, std::nullopt},
      {"ESC, nothing came", "\x1b", true, 1, CharacterKey(27)},
      {"ESC [ cut short, more may come", "\x1b[", false, 0, std::nullopt},
      {"ESC [ 1 ; cut short, more may come", "\x1b[1;", false, 0, std::nullopt},
      {"ESC [ cut short, nothing came: Esc, then the rest as typed", "\x1b[", true, 1, CharacterKey(27)},
      {"ESC and a letter, as Alt sends it", "\x1bx", false, 1, CharacterKey(27)},
      {"two ESCs", "\x1b\x1b", false, 1, CharacterKey(27)},
  };
  for (const Case& c : cases) Check(c, true);
}

TEST_F(RawKeysTest, CharactersAreTranslatedAsTheTerminalFrontEndDoes) {
  // Length counts bytes, not characters: é takes two and the euro sign three, even though the
  // latter gives no key. A lone \xc3 at the end of input is dropped with length 1, since a length
  // of 0 would leave the reader waiting for good. NUL is built by count because a literal "\0"
  // would convert to an empty string.
  const Case with_caps_lock[] = {
      {"a plain letter arrives as a capital", "a", false, 1, CharacterKey('A')},
      {"a shifted letter arrives in lower case", "A", false, 1, CharacterKey('a')},
      {"one character at a time", "ab", false, 1, CharacterKey('A')},
      {"the space bar", " ", false, 1, kSpaceKey},
      {"Backspace sending DEL", "\x7f", false, 1, kBackKey},
      {"Backspace sending BS", "\b", false, 1, kBackKey},
      {"Enter", "\r", false, 1, CharacterKey('\r')},
      {"a letter of the code page", "\xc3\xa9", false, 2, CharacterKey(0x82)},
      {"pi", "\xcf\x80", false, 2, CharacterKey(0xE3)},
      {"a character beyond the code page", "\xe2\x82\xac", false, 3, std::nullopt},
      {"a character cut short, more may come", "\xc3", false, 0, std::nullopt},
      {"a character cut short, nothing came", "\xc3", true, 1, std::nullopt},
      {"a byte that begins no character", "\xff", false, 1, std::nullopt},
      {"NUL", std::string(1, '\0'), false, 1, std::nullopt},
  };
  for (const Case& c : with_caps_lock) Check(c, true);
  // The same byte as in the first case above, so the difference comes from the flag alone.
  Check({"without Caps Lock a plain letter stays small", "a", false, 1, CharacterKey('a')}, false);
}

}  // namespace
}  // namespace tessalum
