// Decoding UTF-8 input, the one decoder that key scripts, lesson sources and
// window text share, and quoting input in messages.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "console/cp437.h"
#include "console/escaped_text.h"

namespace tessalum {
namespace {

struct DecodeCase {
  std::string_view bytes;
  std::optional<char32_t> value;  // nullopt: rejected
};

TEST(Utf8Test, DecodesEachLengthToItsLimitsAndRejectsEverythingElse) {
  const DecodeCase cases[] = {
      {"B", U'B'},
      {"\x7F", U'\x7F'},
      {"\xC2\x80", U'\u0080'},
      {"\xDF\xBF", U'\u07FF'},
      {"\xE0\xA0\x80", U'\u0800'},
      {"\xED\x9F\xBF", U'\uD7FF'},
      {"\xEE\x80\x80", U'\uE000'},
      {"\xEF\xBF\xBF", U'\uFFFF'},
      {"\xF0\x90\x80\x80", U'\U00010000'},
      {"\xF4\x8F\xBF\xBF", U'\U0010FFFF'},
      // Overlong forms: a shorter form exists for each.
      {"\xC1\x82", std::nullopt},
      {"\xC0\x80", std::nullopt},
      {"\xE0\x9F\xBF", std::nullopt},
      {"\xE0\x81\x82", std::nullopt},
      {"\xF0\x8F\xBF\xBF", std::nullopt},
      // Surrogates, which only UTF-16 may use.
      {"\xED\xA0\x80", std::nullopt},
      {"\xED\xBF\xBF", std::nullopt},
      // Past U+10FFFF.
      {"\xF4\x90\x80\x80", std::nullopt},
      {"\xF7\xBF\xBF\xBF", std::nullopt},
      {"\xF8\x88\x80\x80\x80", std::nullopt},
      // Broken sequences.
      {"\x80", std::nullopt},
      {"\xFF", std::nullopt},
      {"\xE2\x82", std::nullopt},
      {"\xC3(", std::nullopt},
  };
  for (const DecodeCase& c : cases) {
    std::size_t position = 0;
    const std::optional<char32_t> value = DecodeUtf8(c.bytes, position);
    EXPECT_EQ(value, c.value) << EscapedBytes(c.bytes);
    EXPECT_EQ(position, value ? c.bytes.size() : 0u) << EscapedBytes(c.bytes);
  }
}

TEST(Utf8Test, MessagesQuoteInputWithEveryByteOutsidePrintableAsciiEscaped) {
  EXPECT_EQ(EscapedBytes("--bogus"), "--bogus");
  EXPECT_EQ(EscapedBytes("\xFF\x1B[2J\x7F\t"), "\\xFF\\x1B[2J\\x7F\\x09");
  EXPECT_EQ(EscapedBytes(std::string_view("\0é", 3)), "\\x00\\xC3\\xA9");
}

}  // namespace
}  // namespace tessalum
