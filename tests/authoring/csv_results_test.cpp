// CSV exports as LMSes write them: quoting, delimiters, line ends and a byte
// order mark.
#include "authoring/csv_results.h"

#include <gtest/gtest.h>

namespace tessalum::authoring {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// Gives CsvRows and LooksLikeCsv short literal texts: a table pairs each text with the exact rows
// it must yield, and the header checks go from texts that must be accepted to texts that must be
// refused.
TEST(CsvResultsTest, RowsAreReadAsSpreadsheetsWriteThem) {
  const std::pair<std::string, Rows> cases[] = {
      {"a,b\n1,2\n", {{"a", "b"}, {"1", "2"}}},
      {"a,b\r\n1,2", {{"a", "b"}, {"1", "2"}}},
      {"\xEF\xBB\xBFName,Response 0\n\"Moss, Fay\",C\n", {{"Name", "Response 0"}, {"Moss, Fay", "C"}}},
      {"a,b\n\"say \"\"B\"\"\",\"two\nlines\"\n", {{"a", "b"}, {"say \"B\"", "two\nlines"}}},
      {"a;b;c\n1,5;2;\n", {{"a", "b", "c"}, {"1,5", "2", ""}}},
      {"a\tb\n1\t2\n\n", {{"a", "b"}, {"1", "2"}}},
      {"a,b\n,\n", {{"a", "b"}, {"", ""}}},
  };
  for (const auto& [text, rows] : cases) EXPECT_EQ(CsvRows(text), rows) << text;
}

TEST(CsvResultsTest, OnlyAHeaderRowOfTextLooksLikeACsv) {
  EXPECT_TRUE(LooksLikeCsv("Learner,Interaction ID,Response\n"));
  EXPECT_TRUE(LooksLikeCsv("\xEF\xBB\xBFName;Response 0\r\n"));
  EXPECT_FALSE(LooksLikeCsv("bring a calculator\n"));
  // These nine bytes hold a comma and two line feeds, so a delimiter and a line end are not enough
  // for a text to be taken as a CSV.
  EXPECT_FALSE(LooksLikeCsv(std::string("\x89PNG\r\n\x1a,\n", 9)));
}

}  // namespace
}  // namespace tessalum::authoring
