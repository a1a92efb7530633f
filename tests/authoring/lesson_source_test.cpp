// Lesson sources: what they compile to, the errors they can hold, and the
// round trip from any lesson file to source and back.
#include <gtest/gtest.h>

#include <string>

#include "authoring/source_reader.h"
#include "authoring/source_writer.h"
#include "tests/authoring/source_error_cases.h"
#include "tests/support/scenario.h"

namespace tessalum::authoring {
namespace {

using ::tessalum::testing::LessonBytes;

// Compiles short sources held in string literals and compares the bytes with what LessonBytes
// builds, or the errors with the expected lines and texts. The round-trip test goes the other way,
// DumpSource first and CompileSource on its result, so the writer and the reader have to agree on
// escapes and on where records end. Nearly every test asserts on the errors before it looks at
// bytes or at a single error.
TEST(LessonSourceTest, EachLineKindCompilesToItsRecord) {
  // Comments and empty lines give no record but a bare '|' gives a blank one, so these eight lines
  // make six records. The carriage return after :RCB and the missing newline after :ET must leave
  // no trace.
  const CompiledLesson lesson = CompileSource(
      "# a comment is not a record\n"
      "|FIRST LINE\n"
      "\n"
      "|\n"
      ":Q00\n"
      "|   INDENTED, TRAILING BLANKS   \n"
      ":RCB\r\n"
      ":ET");
  ASSERT_TRUE(lesson.errors.empty());
  EXPECT_EQ(lesson.bytes, LessonBytes({"FIRST LINE", "", ":Q00", "   INDENTED, TRAILING BLANKS", ":RCB", ":ET"}));
}

TEST(LessonSourceTest, AByteOrderMarkIsNoPartOfTheFirstLine) {
  const CompiledLesson lesson = CompileSource("\xEF\xBB\xBF|TEXT\n");
  ASSERT_TRUE(lesson.errors.empty()) << lesson.errors[0].message;
  EXPECT_EQ(lesson.bytes, LessonBytes({"TEXT"}));
}

TEST(LessonSourceTest, CharactersBecomeTheirCodePage437Codes) {
  // The doubled backslashes are for C++; the source itself holds \\, \x00, \x1b and \xFf, so hex
  // digits of either case are tried. Both the arrow and \x1b come out as byte 0x1B.
  const CompiledLesson lesson = CompileSource("|X² ≤ π ← é\\\\\\x00\\x1b\\xFf\n");
  ASSERT_TRUE(lesson.errors.empty());
  std::string expected = "X\xFD \xF3 \xE3 \x1B \x82\\";
  // The length is given because the text starts with a NUL, which would otherwise end it at once.
  expected += std::string("\0\x1B\xFF", 3);
  // The 14 bytes so far are filled up with 26 blanks to a whole record.
  expected.resize(40, ' ');
  EXPECT_EQ(lesson.bytes, expected);
}

TEST(LessonSourceTest, LastBytesAreNotPadded) {
  const CompiledLesson lesson = CompileSource(":ET\n~AB\\x20\n");
  ASSERT_TRUE(lesson.errors.empty());
  EXPECT_EQ(lesson.bytes, LessonBytes({":ET"}) + "AB ");
}

TEST(LessonSourceTest, ErrorsNameTheirLine) {
  const std::string forty_one(41, 'X');
  // Length counts the command's own characters: the 7 of ":SH0101" and 34 more make 41. The bytes
  // C1 82 would spell 'B' in two bytes where one is enough, and ED A0 80 is the surrogate U+D800.
  // A colon written as \x3A is refused like a plain one, since the record would still begin with
  // ':'.
  const testing::SourceErrorCase cases[] = {
      {"|OK\n|" + forty_one + "\n", 2, "41 characters long"},
      {":SH0101" + std::string(34, 'Y') + "\n", 1, "41 characters long"},
      {"|PRICE 5 €\n", 1, "U+20AC '€' is not in code page 437"},
      {"|A TAB\tHERE\n", 1, "U+0009 is not in code page 437"},
      {"|BAD \xC3(\n", 1, "malformed UTF-8"},
      {"|OVERLONG \xC1\x82\n", 1, "malformed UTF-8"},
      {"|SURROGATE \xED\xA0\x80\n", 1, "malformed UTF-8"},
      {"|C1 CONTROL \xC2\x9B\n", 1, "U+009B is not in code page 437"},
      {"|\n|ESCAPE \\q\n", 2, "a backslash starts"},
      {"|SHORT \\x4\n", 1, "a backslash starts"},
      {"|:RA\n", 1, "cannot begin with ':'"},
      {"|\\x3ARA\n", 1, "cannot begin with ':'"},
      {"|\n   \n", 2, "a line of blanks"},
      {"TEXT WITHOUT A BAR\n", 1, "a line starts with"},
      {":ET\n~AB\n|MORE\n", 3, "no record may follow the last bytes ('~') of line 2"},
      {"~\n", 1, "'~' needs at least one byte"},
  };
  testing::ExpectEachGivesItsError(cases);
}

TEST(LessonSourceTest, EveryErrorOfASourceIsReported) {
  const CompiledLesson lesson = CompileSource("|OK\nBAD\n|OK\n|€\n");
  ASSERT_EQ(lesson.errors.size(), 2u);
  EXPECT_EQ(lesson.errors[0].line, 2);
  EXPECT_EQ(lesson.errors[1].line, 4);
}

// Any bytes at all, dumped and compiled again, give the same bytes.
TEST(LessonSourceTest, DumpThenBuildGivesBackTheSameBytes) {
  // The 256 bytes make six whole records and 16 last bytes, so one string tries both kinds of
  // line.
  std::string every_byte;
  for (int code = 0; code < 256; ++code) every_byte.push_back(static_cast<char>(code));
  const std::string cases[] = {
      "",
      LessonBytes({"TEXT", ":RA", "", ":Q00", "  SPACED  OUT", ":RCE", ":ET"}),
      every_byte,
      every_byte.substr(1) + every_byte.substr(0, 1),  // a record that starts with a NUL, one with a colon
      std::string(40, '\0'),
      LessonBytes({":ET"}) + "X",
      LessonBytes({":ET"}) + ":RA  ",
      LessonBytes({":ET"}) + std::string(39, ' '),
      LessonBytes({"BACK\\SLASH \\x41 |BAR #HASH ~TILDE"}),
      std::string("|\n#\n~", 5) + std::string(35, ' ') + "\\",
  };
  for (const std::string& bytes : cases) {
    const std::string source = DumpSource(bytes);
    const CompiledLesson lesson = CompileSource(source);
    ASSERT_TRUE(lesson.errors.empty()) << source << lesson.errors[0].message;
    EXPECT_EQ(lesson.bytes, bytes) << source;
  }
}

TEST(LessonSourceTest, DumpWritesReadableLines) {
  EXPECT_EQ(DumpSource(LessonBytes({"X\xFD + 1", ":SH0534A", ""}) + std::string("\0Z ", 3)),
            "|X² + 1\n:SH0534A\n|\n~\\x00Z\\x20\n");
}

}  // namespace
}  // namespace tessalum::authoring
