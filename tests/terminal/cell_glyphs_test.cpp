#include "terminal/cell_glyphs.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "console/cp437.h"

namespace tessalum {
namespace {

// The 256 braille patterns follow this base in the order of their dot bits: bit 0 is dot 1, so
// 0x2801 shows dot 1 alone.
constexpr char32_t kBrailleBase = 0x2800;

bool IsPrintableAscii(char32_t symbol) { return symbol >= 0x20 && symbol < 0x7F; }

// The width of a character comes from the locale, as in the terminal.
class CellGlyphsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Copied into a string, because a later setlocale call may overwrite what the pointer leads
    // to.
    saved_ = std::setlocale(LC_CTYPE, nullptr);
    if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) GTEST_SKIP() << "no C.UTF-8 locale";
  }
  void TearDown() override { std::setlocale(LC_CTYPE, saved_.c_str()); }

  std::string saved_;
};

TEST_F(CellGlyphsTest, AFullTerminalShowsEverySymbolAsItIs) {
  const TerminalCharset full;
  for (int code = 0; code < 256; ++code) {
    const char32_t symbol = Cp437ToUnicode(static_cast<unsigned char>(code));
    EXPECT_EQ(ShownSymbol(symbol, full), symbol) << "code " << code;
  }
  for (char32_t dots = 0; dots < 256; ++dots) EXPECT_EQ(ShownSymbol(kBrailleBase + dots, full), kBrailleBase + dots);
}

TEST_F(CellGlyphsTest, WideAmbiguousCharactersGiveWayToAsciiButBrailleStays) {
  TerminalCharset east_asian;
  // East Asian fonts may draw characters of ambiguous width, such as box lines and Greek letters,
  // over two cells, which would shift the rest of a row.
  east_asian.ambiguous_narrow = false;
  for (int code = 0; code < 256; ++code) {
    const char32_t shown = ShownSymbol(Cp437ToUnicode(static_cast<unsigned char>(code)), east_asian);
    EXPECT_TRUE(IsPrintableAscii(shown)) << "code " << code;
    EXPECT_EQ(shown, static_cast<char32_t>(PlainCharacter(static_cast<unsigned char>(code)))) << "code " << code;
  }
  EXPECT_EQ(ShownSymbol(U'\u28ff', east_asian), U'\u28ff');
}

TEST_F(CellGlyphsTest, WithoutUnicodeEverySymbolIsAscii) {
  TerminalCharset ascii;
  ascii.unicode = false;
  for (int code = 0; code < 256; ++code) {
    EXPECT_TRUE(IsPrintableAscii(ShownSymbol(Cp437ToUnicode(static_cast<unsigned char>(code)), ascii)))
        << "code " << code;
  }
  for (char32_t dots = 0; dots < 256; ++dots) EXPECT_TRUE(IsPrintableAscii(ShownSymbol(kBrailleBase + dots, ascii)));
}

TEST_F(CellGlyphsTest, ALocaleWithoutTheCharacterFallsBackEvenIfTheTerminalSpeaksUnicode) {
  ASSERT_NE(std::setlocale(LC_CTYPE, "C"), nullptr);
  EXPECT_EQ(ShownSymbol(U'\u2190', TerminalCharset{}), U'?');
  EXPECT_EQ(ShownSymbol(U'\u2801', TerminalCharset{}), U'.');
}

TEST_F(CellGlyphsTest, TheLinuxConsoleApproximatesFiguresOnly) {
  TerminalCharset console;
  console.braille = false;
  // 0x47 raises dots 1, 2, 3 and 7, the whole left column, hence the '|'.
  EXPECT_EQ(ShownSymbol(U'\u2847', console), U'|');
  EXPECT_EQ(ShownSymbol(U'\u2190', console), U'\u2190');
  EXPECT_EQ(ShownSymbol(U'A', console), U'A');
}

TEST(PlainFigureTest, DotsBecomeTheLineTheyMake) {
  struct Case {
    unsigned dots;
    char plain;
  };
  // Bits 0, 1, 2 and 6 run down the left column of a cell, bits 3, 4, 5 and 7 down the right. So
  // 0x09 is the top row, 0xB8 the whole right column, and 0x81 joins top left to bottom right.
  const Case cases[] = {
      {0x00, ' '},  {0x01, '.'},  {0x80, '.'},  // none, one dot
      {0x09, '-'},  {0xC0, '-'},  {0xC9, '-'},  // rows of two
      {0x47, '|'},  {0xB8, '|'},  {0x03, '|'},  // one column
      {0x81, '\\'}, {0xA3, '\\'},               // left high, right low
      {0x48, '/'},  {0x5C, '/'},                // right high, left low
      {0x67, '+'},  {0x3F, '+'},  {0x2A, '+'},  // a line across a line, or no slope
      {0x7F, '#'},  {0xFF, '#'},                // nearly full
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PlainFigure(kBrailleBase + c.dots), c.plain) << "dots " << std::hex << c.dots;
  }
}

TEST(PlainCharacterTest, LookalikesArePrintableAsciiAndAsciiStaysItself) {
  for (int code = 0; code < 256; ++code) {
    const char plain = PlainCharacter(static_cast<unsigned char>(code));
    EXPECT_TRUE(IsPrintableAscii(static_cast<unsigned char>(plain))) << "code " << code;
    if (code >= 0x20 && code < 0x7F) {
      EXPECT_EQ(plain, static_cast<char>(code));
    }
  }
}

TEST(PlainCharacterTest, LookalikesStandInTheirCodesPlace) {
  struct Case {
    unsigned char code;
    char plain;
  };
  // One or more in every line of the table, so a slipped entry shows.
  const Case cases[] = {
      {0, ' '},   {7, '?'},   {8, '#'},   {10, '#'},  {16, '?'},  {22, '#'},  {26, '?'},  {27, '?'},
      {31, '?'},  {127, '?'}, {128, 'C'}, {130, 'e'}, {143, 'A'}, {144, 'E'}, {154, 'U'}, {155, '?'},
      {159, '?'}, {160, 'a'}, {165, 'N'}, {166, '?'}, {171, '?'}, {174, '"'}, {175, '"'}, {176, '#'},
      {179, '|'}, {186, '|'}, {191, '+'}, {192, '+'}, {196, '-'}, {205, '='}, {207, '+'}, {217, '+'},
      {219, '#'}, {220, '_'}, {221, '#'}, {223, '"'}, {224, '?'}, {227, '?'}, {236, '?'}, {239, '?'},
      {240, '?'}, {241, '?'}, {246, '?'}, {251, '?'}, {253, '?'}, {254, '#'}, {255, ' '},
  };
  for (const Case& c : cases) EXPECT_EQ(PlainCharacter(c.code), c.plain) << "code " << int{c.code};
}

// B² must not read B2, nor π n, √ v or ± +: a stand-in is the letter itself
// (without its accent), a piece of a line or block, or the unmistakable '?'.
TEST(PlainCharacterTest, NoStandInReadsAsOtherMathematics) {
  for (int code = 0; code < 256; ++code) {
    if (code >= 0x20 && code < 0x7F) continue;
    const char plain = PlainCharacter(static_cast<unsigned char>(code));
    // The gap from 0x9B to 0x9F holds currency signs, which must not turn into letters: 155, the
    // cent sign, shows as '?'.
    const bool accented_letter = (code >= 0x80 && code <= 0x9A) || (code >= 0xA0 && code <= 0xA5);
    const bool line_or_block = code >= 0xB0 && code <= 0xDF;
    const bool letter = (plain >= 'A' && plain <= 'Z') || (plain >= 'a' && plain <= 'z');
    // The equality works both ways: an accented letter must show as a letter, and no other code
    // here may.
    EXPECT_EQ(letter, accented_letter) << "code " << code << " shows as " << plain;
    // Lines and blocks are exempt, since '+', '-', '=' and '|' are the shapes they are drawn with;
    // elsewhere these would read as operators.
    if (!line_or_block) {
      EXPECT_EQ(std::string_view("0123456789+-*/=<>^|!.,:;%()[]~").find(plain), std::string_view::npos)
          << "code " << code << " shows as " << plain;
    }
  }
}

}  // namespace
}  // namespace tessalum
