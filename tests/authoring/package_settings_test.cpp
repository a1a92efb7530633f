// What a teacher may give a package as its title and passing score, and the
// passing score's forms in a manifest.
#include "authoring/package_settings.h"

#include <gtest/gtest.h>

namespace tessalum::authoring {
namespace {

// Tests the parsing of a package's title and passing score by direct calls, mostly from tables of
// cases. TitleFault, SetTitle and SetMasteryPercent share one convention: they return a message,
// and an empty one means the value was taken. MasteryPercentNamed reports a refusal as an empty
// optional instead, and MasteryFraction writes an accepted percentage as a decimal. Repeated
// builds the titles that lie just at and just over the length limit.
std::string Repeated(std::string_view text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

TEST(TitleFaultTest, ATitleIsUtf8TextWithoutControlCharacters) {
  // The length limit counts characters, not bytes. Two of the literals need their odd form:
  // "a\x01" is split from "b" because a hex escape takes in every hex digit after it, and the
  // title with a NUL is given its length of 3, or it would end at the NUL and be a plain "a".
  const struct {
    std::string title;
    std::string fault;  // a part of the message; empty: taken
  } cases[] = {
      {"Algebra lessons", ""},
      {"Ratios & rates: <algebra>", ""},
      {"\xc3\x81lgebra \xe2\x80\x94 \xe6\x95\xb0\xe5\xad\xa6 \xf0\x9f\x93\x90", ""},  // Á, an em dash, CJK, U+1F4D0
      {" padded ", ""},
      {Repeated("\xc3\xa9", 200), ""},  // 200 characters in 400 bytes
      {Repeated("\xc3\xa9", 201), "201 characters"},
      {"", "empty"},
      {"   ", "empty"},
      {"caf\xe9", "'caf\\xE9' is not UTF-8"},  // Latin-1
      {"caf\xc3", "not UTF-8"},                // cut short
      {"\xc0\xaf", "not UTF-8"},               // an overlong '/'
      {"\xed\xa0\x80", "not UTF-8"},           // a surrogate
      {"a\x01"
       "b",
       "'a\\x01b' holds a control character"},
      {"a\tb", "control character"},
      {"two\nlines", "control character"},
      {"a\x7f", "control character"},          // DEL
      {"a\xc2\x85", "control character"},      // NEL, of C1
      {"a\xef\xbf\xbe", "control character"},  // U+FFFE, no character of XML
      {std::string("a\0b", 3), "control character"},
  };
  for (const auto& c : cases) {
    const std::string fault = TitleFault(c.title);
    // The empty case is compared exactly, because searching for an empty string succeeds in any
    // message and would prove nothing.
    if (c.fault.empty()) {
      EXPECT_EQ(fault, "") << c.title;
    } else {
      EXPECT_NE(fault.find(c.fault), std::string::npos) << fault;
    }
  }
}

TEST(PackageSettingsTest, SettingsAreTakenOnlyWhenRight) {
  PackageSettings settings;
  EXPECT_EQ(settings.title, "Algebra lessons");
  EXPECT_FALSE(settings.mastery_percent.has_value());
  EXPECT_EQ(SetTitle(settings, "Fractions"), "");
  EXPECT_EQ(settings.title, "Fractions");
  EXPECT_EQ(SetTitle(settings, ""), "--title: the title is empty");
  EXPECT_EQ(settings.title, "Fractions") << "a refused title changes nothing";
  EXPECT_EQ(SetMasteryPercent(settings, "80"), "");
  EXPECT_EQ(settings.mastery_percent, 80);
  EXPECT_EQ(SetMasteryPercent(settings, "180"), "--mastery takes a whole percentage from 0 to 100, not '180'");
}

TEST(MasteryPercentTest, AWholePercentageFromNoneToAll) {
  // Only bare digits are taken: a sign, a space, a percent sign, an exponent or a hex prefix
  // refuses the whole text. 99999999999 is too large for a 32-bit int and must be refused, not
  // wrapped round.
  const struct {
    std::string_view text;
    std::optional<int> percent;
  } cases[] = {
      {"0", 0},     {"1", 1},    {"75", 75},          {"100", 100},    {"101", {}}, {"-1", {}},
      {"", {}},     {"7.5", {}}, {"75%", {}},         {" 75", {}},     {"75 ", {}}, {"1e2", {}},
      {"0x10", {}}, {"+75", {}}, {"99999999999", {}}, {"seventy", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(MasteryPercentNamed(c.text), c.percent) << c.text;
}

TEST(MasteryFractionTest, TheShortestDecimalOfThePercentage) {
  // Zeros at the end are dropped and those after the point are kept: 10 gives 0.1, 5 gives 0.05,
  // and 100 gives 1 with no point.
  const struct {
    int percent;
    std::string_view fraction;
  } cases[] = {{0, "0"}, {5, "0.05"}, {10, "0.1"}, {50, "0.5"}, {75, "0.75"}, {99, "0.99"}, {100, "1"}};
  for (const auto& c : cases) EXPECT_EQ(MasteryFraction(c.percent), c.fraction) << c.percent;
}

}  // namespace
}  // namespace tessalum::authoring
