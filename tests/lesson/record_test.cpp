/*
 * Feeds literal strings to the record readers and pins down how numbers survive loose spacing and
 * stray characters, how the opening characters decide a record's kind, and which columns a field
 * covers.
 */
#include "lesson/record.h"

#include <gtest/gtest.h>

namespace tessalum {
namespace {

TEST(ReadNumberTest, ReadsFieldsAsLessonsWriteThem) {
  struct Case {
    std::string_view text;
    double value;
  };
  // Blanks, tabs and newlines are skipped even between digits, so "2 0" reads 20; reading stops at
  // the first character that cannot continue the number, so "1.2.3" gives 1.2.
  for (const Case& c : {Case{"020", 20}, Case{"20 ", 20}, Case{"2 0", 20}, Case{"   ", 0}, Case{"A12", 0},
                        Case{"-05", -5}, Case{"+7", 7}, Case{"- 5", -5}, Case{"1.5", 1.5}, Case{".25", 0.25},
                        Case{"12-", 12}, Case{"1.2.3", 1.2}, Case{"--5", 0}, Case{"5+", 5}, Case{"\t3\n4", 34},
                        Case{"", 0}, Case{std::string_view("\0\0\0", 3), 0}, Case{"7X9", 7}, Case{".", 0}}) {
    EXPECT_DOUBLE_EQ(ReadNumber(c.text), c.value) << "'" << c.text << "'";
  }
}

TEST(ReadNumberTest, RoundsHalvesAwayFromZero) {
  struct Case {
    double value;
    int whole;
  };
  for (const Case& c : {Case{2.5, 3}, Case{-2.5, -3}, Case{2.49, 2}, Case{-0.5, -1}, Case{0.5, 1}, Case{7, 7}}) {
    EXPECT_EQ(RoundToWhole(c.value), c.whole) << c.value;
  }
}

TEST(RecordKindTest, OnlyAColonInColumnOneMakesACommand) {
  EXPECT_FALSE(IsCommandRecord(std::string(40, ' ')));
  EXPECT_FALSE(IsCommandRecord(std::string(40, '\0')));
  EXPECT_FALSE(IsCommandRecord(" :SD"));
  EXPECT_TRUE(IsCommandRecord(":sd"));
  EXPECT_TRUE(IsQuestionRecord(":Q07"));
  EXPECT_TRUE(IsQuestionRecord(":Q  "));
  EXPECT_FALSE(IsQuestionRecord(":q00"));
  EXPECT_TRUE(IsPageEnd(":RA"));
  EXPECT_TRUE(IsPageEnd(":RC"));
  EXPECT_TRUE(IsPageEnd(":RX")) << "every :R record ends a page when stepping back";
  EXPECT_FALSE(IsPageEnd(":ET"));
}

TEST(RecordFieldTest, FieldsAreTakenFromTheirColumns) {
  // Row 13 and offset 32 follow the three-character tag; the expected column 60 therefore puts the
  // origin at 28, and the text field is 26 wide with its trailing blanks kept.
  const std::string label = ":SH1332X                                ";
  EXPECT_EQ(FieldWhole(label, field::kLabelRow), 13);
  EXPECT_EQ(FieldWhole(label, field::kLabelColumnOffset) + kLabelColumnOrigin, 60);
  EXPECT_EQ(FieldText(label, field::kLabelText), "X" + std::string(25, ' '));
  EXPECT_EQ(FieldWhole(":Q  ", field::kSection), 0);
  EXPECT_EQ(FieldWhole(":Q12", field::kSection), 12);
  EXPECT_EQ(FieldText(":RCB", field::kAnswerLetter), "B");
}

}  // namespace
}  // namespace tessalum
