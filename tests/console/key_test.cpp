/*
 * Checks the key value type through its comparisons, range test, name lookup and printed form. A
 * key is a code together with its kind, character or extended, so one number can belong to two
 * different keys. Names given to the lookup and text printed in angle brackets follow the same key
 * script notation.
 */
#include "console/key.h"

#include <gtest/gtest.h>

#include <sstream>

namespace tessalum {
namespace {

TEST(KeyTest, AnExtendedKeyNeverEqualsACharacterKeyOfTheSameCode) {
  const Key up = ExtendedKey(scan_code::kUp);
  EXPECT_TRUE(up.IsExtended());
  EXPECT_EQ(up.Code(), scan_code::kUp);
  // 'H' is code 72, the code that the table of names below gives for Up, so the kind alone tells
  // these two keys apart.
  EXPECT_NE(up, CharacterKey('H'));
  EXPECT_FALSE(CharacterKey('H').IsExtended());
  EXPECT_NE(CharacterKey('b'), CharacterKey('B'));
}

TEST(KeyTest, CharacterRangesHoldOnlyOrdinaryKeysOfThoseCodes) {
  EXPECT_TRUE(CharacterKey('A').IsCharacterIn('A', 'Q'));
  EXPECT_TRUE(CharacterKey('Q').IsCharacterIn('A', 'Q'));
  EXPECT_FALSE(CharacterKey('R').IsCharacterIn('A', 'Q'));
  EXPECT_FALSE(CharacterKey('@').IsCharacterIn('A', 'Q'));
  EXPECT_FALSE(CharacterKey('b').IsCharacterIn('A', 'Q'));
  EXPECT_FALSE(CharacterKey(0x82).IsCharacterIn('A', 'Q')) << "codes above 127 lie after the letters";
  // 'B' is 66, inside the range 65 to 81, yet the key is refused because it is extended.
  EXPECT_FALSE(ExtendedKey('B').IsCharacterIn('A', 'Q'));
}

TEST(KeyTest, NamedKeysGiveTheirCodes) {
  struct Case {
    std::string_view name;
    Key key;
  };
  for (const Case& c :
       {Case{"Space", CharacterKey(' ')}, Case{"BSpace", CharacterKey('\b')}, Case{"Enter", CharacterKey('\r')},
        Case{"Esc", CharacterKey('\x1b')}, Case{"Tab", CharacterKey('\t')}, Case{"lt", CharacterKey('<')},
        Case{"Up", ExtendedKey(72)}, Case{"Down", ExtendedKey(80)}, Case{"Left", ExtendedKey(75)},
        Case{"Right", ExtendedKey(77)}, Case{"Home", ExtendedKey(71)}, Case{"End", ExtendedKey(79)},
        Case{"PgUp", ExtendedKey(73)}, Case{"PgDn", ExtendedKey(81)}, Case{"Ins", ExtendedKey(82)},
        Case{"Del", ExtendedKey(83)}, Case{"F1", ExtendedKey(59)}, Case{"F10", ExtendedKey(68)}}) {
    EXPECT_EQ(KeyNamed(c.name), c.key) << c.name;
  }
  // Names match by exact case, and an unknown name gives an empty result.
  EXPECT_FALSE(KeyNamed("space").has_value());
  EXPECT_FALSE(KeyNamed("F11").has_value());
}

TEST(KeyTest, KeysPrintAsAKeyScriptWritesThem) {
  struct Case {
    Key key;
    std::string_view shown;
  };
  // A printable character shows as itself and a named key by its name. Anything else shows its
  // number in decimal, so 0x82 becomes 130.
  for (const Case& c : {Case{CharacterKey('A'), "A"}, Case{kSpaceKey, "<Space>"}, Case{kBackKey, "<BSpace>"},
                        Case{ExtendedKey(scan_code::kF1), "<F1>"}, Case{CharacterKey(0x82), "<code 130>"},
                        Case{ExtendedKey(scan_code::kF11), "<scan 133>"}}) {
    std::ostringstream out;
    out << c.key;
    EXPECT_EQ(out.str(), c.shown);
  }
}

}  // namespace
}  // namespace tessalum
