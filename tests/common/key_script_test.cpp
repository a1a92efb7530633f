/*
 * Pins how ParseKeyScript turns a line of text into keys: names in angle brackets give one key,
 * other characters one key each, blanks between them none, and a failure is told through `error`.
 */
#include "common/key_scripts/key_script.h"

#include <gtest/gtest.h>

namespace tessalum {
namespace {

TEST(KeyScriptTest, TokensAreNamedKeysOrRunsOfCharacters) {
  // A '<' that opens no name stands for itself, and é becomes 0x82, its code in code page 437.
  const KeyScript script = ParseKeyScript("BC <Space> b  <BSpace>\t<lt> <F1> < <> é");
  ASSERT_EQ(script.error, "");
  const std::vector<Key> expected = {CharacterKey('B'),  CharacterKey('C'), CharacterKey(' '),   CharacterKey('b'),
                                     CharacterKey('\b'), CharacterKey('<'), ExtendedKey(59),     CharacterKey('<'),
                                     CharacterKey('<'),  CharacterKey('>'), CharacterKey('\x82')};
  EXPECT_EQ(script.keys, expected);
}

TEST(KeyScriptTest, AnEmptyScriptHasNoKeys) {
  const KeyScript script = ParseKeyScript("   ");
  EXPECT_EQ(script.error, "");
  EXPECT_TRUE(script.keys.empty());
}

TEST(KeyScriptTest, BadScriptsAreRejectedWithAClearMessage) {
  EXPECT_NE(ParseKeyScript("A <Spcae>").error.find("<Spcae>"), std::string::npos);
  EXPECT_NE(ParseKeyScript("\xff").error.find("UTF-8"), std::string::npos);
  EXPECT_NE(ParseKeyScript("\xc1\x82").error.find("UTF-8"), std::string::npos) << "an overlong B";
  // Control bytes and bytes that are not UTF-8 are shown as \xNN, so the message cannot send an
  // escape sequence to a terminal.
  EXPECT_EQ(ParseKeyScript("<\x1b[2J\xff>").error, "unknown key name <\\x1B[2J\\xFF> in the key script");
  EXPECT_NE(ParseKeyScript("€").error, "") << "code page 437 has no euro sign";
}

}  // namespace
}  // namespace tessalum
