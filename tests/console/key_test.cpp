#include "console/key.h"

#include <gtest/gtest.h>

namespace tessalum {
namespace {

TEST(KeyTest, ComparesAsWholeStringsByUnsignedCode) {
  const Key up = ExtendedKey(scan_code::kUp);
  EXPECT_TRUE(IsExtendedKey(up));
  EXPECT_NE(up, Key("H")) << "an extended key never equals a one-character key";
  EXPECT_LT(up, kSpaceKey);
  EXPECT_LT(up, Key("A"));
  EXPECT_NE(Key("b"), Key("B"));
  EXPECT_GT(Key("b"), Key("Q"));
  EXPECT_GT(Key("\x82"), Key("Q")) << "codes above 127 sort after the letters";
  EXPECT_LT(Key("1"), Key("A"));
}

TEST(KeyTest, NamedKeysGiveTheirCodes) {
  struct Case {
    std::string_view name;
    Key key;
  };
  for (const Case& c :
       {Case{"Space", " "}, Case{"BSpace", "\b"}, Case{"Enter", "\r"}, Case{"Esc", "\x1b"}, Case{"Tab", "\t"},
        Case{"lt", "<"}, Case{"Up", ExtendedKey(72)}, Case{"Down", ExtendedKey(80)}, Case{"Left", ExtendedKey(75)},
        Case{"Right", ExtendedKey(77)}, Case{"Home", ExtendedKey(71)}, Case{"End", ExtendedKey(79)},
        Case{"PgUp", ExtendedKey(73)}, Case{"PgDn", ExtendedKey(81)}, Case{"Ins", ExtendedKey(82)},
        Case{"Del", ExtendedKey(83)}, Case{"F1", ExtendedKey(59)}, Case{"F10", ExtendedKey(68)}}) {
    EXPECT_EQ(KeyNamed(c.name), c.key) << c.name;
  }
  EXPECT_FALSE(KeyNamed("space").has_value());
  EXPECT_FALSE(KeyNamed("F11").has_value());
}

}  // namespace
}  // namespace tessalum
