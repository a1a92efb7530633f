// The author's forms of figures and labels: what each compiles to, the
// errors they report, and the readable dump that writes them and builds
// back to the same bytes.
#include <gtest/gtest.h>

#include <string>

#include "authoring/readable_writer.h"
#include "authoring/source_reader.h"
#include "authoring/source_writer.h"
#include "tests/authoring/source_error_cases.h"
#include "tests/support/scenario.h"

namespace tessalum::authoring {
namespace {

using ::tessalum::testing::LessonBytes;

struct FormCase {
  std::string source;  // lines before the form under test, then the form
  std::string record;  // the last record it compiles to
};

// Each case is checked against the raw record the format reference gives for it.
TEST(AuthorFormsTest, EachFormCompilesToTheRawRecord) {
  const FormCase cases[] = {
      {"@line (340,120) (520,120) (340,72) (340,120)", ":SP080120260120080072080120"},
      {"@line (366,108) (401,28)", ":SP106108141028141028141028"},
      {"@line (300,40) (380,40) (380,10)", ":SP040040120040120010120010"},
      {"@line (170,5) (200,5)", ":SP-90005-60005-60005-60005"},
      {"@circle (412,54) (508,54) (460,34) (412,54)", ":SC152054248054200034152054"},
      {"@circle (412,54)", ":SC152054152054152054152054"},
      {"@grid (338,20) (422,116) axes (380,68)", ":SG120068078112020116"},
      {"@label [16,42] |P", ":SH1614P"},
      {"@label [2,48] |  TWO BLANKS FIRST", ":SH0220  TWO BLANKS FIRST"},
      {"@label [9,79] |X²", ":SH0951X\xFD"},
      // A cell as a point is its top left pixel; a label at a point is in the cell holding it.
      {"@line [16,43] [16,66]", ":SP076120260120260120260120"},
      {"@label (340,120) |P", ":SH1615P"},
      // Sides put the label in the cells next to the point's cell, (340,120) being row 16, column 43.
      {"@point P (340,120)\n@label P below-left |P", ":SH1714P"},
      {"@point P (340,120)\n@label P left |AB", ":SH1613AB"},
      {"@point P (340,120)\n@label P above-right |R", ":SH1516R"},
      {"@point P (340,120)\n@label P right |Q", ":SH1616Q"},
      {"@point P (340,120)\n@label P below |Q", ":SH1715Q"},
      // Named points and points in grid squares: the unit is 7 across and 8 up from the axes.
      {"@point A (340,120)\n@point B A\n@line A B (520,120)", ":SP080120080120260120260120"},
      {"@grid (338,20) (422,116) axes (380,68)\n@line {-2,-5} {3,5}", ":SP106108141028141028141028"},
      {"@grid (338,20) (422,116) axes (380,68)\n@point M {0.5,+1}\n@line M M", ":SP124060124060124060124060"},
      // Units of one's own: 20 pixels across and 8 up from (460,68), a square that looks square.
      {"@units (460,68) 20 8\n@line {-2,4} {4,-5}", ":SP160036280108280108280108"},
      {"@units (460,68) 20 8\n@grid (338,20) (422,116) axes (380,68)\n@line {1,1} {1,1}",
       ":SP127060127060127060127060"},
  };
  for (const FormCase& c : cases) {
    const CompiledLesson lesson = CompileSource(c.source + "\n");
    ASSERT_TRUE(lesson.errors.empty()) << c.source << ": " << lesson.errors[0].message;
    ASSERT_GE(lesson.bytes.size(), 40u) << c.source;
    EXPECT_EQ(lesson.bytes.substr(lesson.bytes.size() - 40), LessonBytes({c.record})) << c.source;
  }
}

TEST(AuthorFormsTest, AFigureIsDrawnWhereItIsDefinedAndAgainByName) {
  const CompiledLesson lesson = CompileSource(
      "@figure CORNER\n"  // 1
      "@line (340,120) (520,120)\n"
      "@label [16,42] |P\n"
      "@end\n"
      "|TEXT\n"  // 5
      ":RA\n"
      "@draw CORNER\n"
      ":ET\n");
  ASSERT_TRUE(lesson.errors.empty()) << lesson.errors[0].message;
  EXPECT_EQ(lesson.bytes, LessonBytes({":SP080120260120260120260120", ":SH1614P", "TEXT", ":RA",
                                       ":SP080120260120260120260120", ":SH1614P", ":ET"}));
  // The records drawn again name the lines that wrote them and the line that drew them.
  ASSERT_EQ(lesson.origins.size(), 7u);
  EXPECT_EQ(lesson.origins[1].line, 3);
  EXPECT_EQ(lesson.origins[1].drawn_at, 0);
  EXPECT_EQ(lesson.origins[2].line, 5);
  EXPECT_EQ(lesson.origins[5].line, 3);
  EXPECT_EQ(lesson.origins[5].drawn_at, 7);
}

TEST(AuthorFormsTest, ErrorsNameTheirLineAndSayWhatIsWrong) {
  const testing::SourceErrorCase cases[] = {
      {"@square (1,2)\n", 1, "'@' starts a figure form (@point"},
      {"|\n@line (340,120)(520\n", 2, "a point is (X,Y)"},
      {"@line (340.5,120) (400,120)\n", 1, "whole numbers"},
      {"@line P (400,120)\n", 1, "no point is named 'P'"},
      {"@line (100,120) (400,120)\n", 1,
       "point 1 (100,120) is outside the pixels it can lie on: x 161 to 639, y 0 to 199"},
      {"@line (340,-120) (400,120)\n", 1, "point 1 (340,-120) is outside"},
      {"@line (1e3,1) (400,120)\n", 1, "a point is (X,Y)"},
      {"@line (340,99999999999) (400,120)\n", 1, "point 1 (340,1000000) is outside"},
      {"@label [99999999999,50] |X\n", 1, "the label's cell [1000000,50] is outside"},
      {"@line (1,1) (2,2) (3,3) (4,4) (5,5)\n", 1, "one to four points"},
      {"@line (340,1) (400,1) (400,1) (450,9)\n", 1, "point 3 repeats the point before it"},
      {"@line {1,1} {2,2}\n", 1, "no @grid or @units comes before"},
      {"@units (460,68) 20\n", 1, "@units ORIGIN ACROSS UP"},
      {"@units (460,68) 20 0\n", 1, "two numbers above 0"},
      {"@grid (338,20) (422,116) (380,68)\n", 1, "'axes' is missing"},
      {"@label [3,18] |X\n", 1,
       "the label's cell [3,18] is outside the cells a label can start in: rows 1 to 25, columns 28 to 79"},
      {"@label [3,50] X\n", 1, "the text begins with '|'"},
      {"@label [3,50] |" + std::string(27, 'X') + "\n", 1, "at most 26 characters"},
      {"@label [3,50] |€\n", 1, "not in code page 437"},
      {"@point left (1,1)\n", 1, "cannot name a point"},
      {"@point (1,1)\n", 1, "needs a name"},
      {"@draw TRIANGLE\n", 1, "no figure is named 'TRIANGLE'"},
      {"@figure A\n@draw A\n@end\n", 2, "no figure is named 'A' and ended"},
      {"@figure A\n@figure B\n@end\n", 2, "figures do not nest"},
      {"@end\n", 1, "'@end' with no '@figure'"},
      {"|\n@figure A\n|TEXT\n", 2, "figure A has no '@end'"},
      {"@grid (338,20) (422,116) axes (380,68) extra\n", 1, "'extra' is left over"},
  };
  testing::ExpectEachGivesItsError(cases);
}

// The readable dump writes every figure and label written with all its
// digits in the forms, and keeps as raw records those whose exact bytes the
// forms cannot give back; either way the bytes come back.
TEST(AuthorFormsTest, ReadableDumpThenBuildGivesBackTheSameBytes) {
  struct Case {
    std::string record;
    std::string line;  // empty where the record stays raw
  };
  const Case cases[] = {
      {":SP080120260120080072080120", "@line (340,120) (520,120) (340,72) (340,120)"},
      {":SP106108141028141028141028", "@line (366,108) (401,28)"},
      {":SC152054248054200034152054", "@circle (412,54) (508,54) (460,34) (412,54)"},
      {":SG120068078112020116", "@grid (338,20) (422,116) axes (380,68)"},
      {":SH0220Y = 2X - 1", "@label [2,48] |Y = 2X - 1"},
      {":SH0220  Y\\", "@label [2,48] |  Y\\\\"},
      {":SH1614P\x01", "@label [16,42] |P\\x01"},
      {":SP-20120260120260120260120", "@line (240,120) (520,120)"},
      {":SP 80120260120260120260120", ""},      // a blank instead of a leading zero
      {":SP080120260120260120260999", ""},      // point 4 never read, yet not the last repeated
      {":SP080120260120260120260120   X", ""},  // a column never read
      {":SP020150120040", ""},                  // blank points
      {":SH1614P                         HIDDEN", ""},
      {":SH16 4P", ""},
      {":SG120068078112020116  NOTE", ""},
      {":SP0.5120260120260120260120", ""},
  };
  for (const Case& c : cases) {
    const std::string bytes = LessonBytes({"|TEXT", c.record, ":ET"});
    const std::string source = DumpSource(bytes, AppendReadableSourceLine);
    const CompiledLesson lesson = CompileSource(source);
    ASSERT_TRUE(lesson.errors.empty()) << source << lesson.errors[0].message;
    EXPECT_EQ(lesson.bytes, bytes) << source;
    if (c.line.empty()) {
      EXPECT_EQ(source.find('@'), std::string::npos) << source;
    } else {
      EXPECT_NE(source.find("\n" + c.line + "\n"), std::string::npos) << source;
    }
  }
}

}  // namespace
}  // namespace tessalum::authoring

namespace tessalum::authoring {
namespace {

// What an editor needs to move a point drawn under the mouse: where its
// text stands in the source, and where it lies.
TEST(AuthorFormsTest, EveryPlaceDrawnIsKeptWithWhereItIsWritten) {
  const std::string source =
      "@point A (340,120)\n"      // 1
      "@line A (520,120)\n"       // 2
      "@label [3,50] |AB\n"       // 3
      "@label A below-left |A\n"  // 4
      "@grid (338,20) (422,116) axes (380,68)\n"
      "@line {1,2} {-3,4}\n";  // 6
  const CompiledLesson lesson = CompileSource(source + ":ET\n");
  ASSERT_TRUE(lesson.errors.empty()) << lesson.errors[0].message;
  struct Expected {
    int line;
    std::string text;
    int x;
    int y;
    int used_at;
  };
  const Expected expected[] = {
      {1, "(340,120)", 340, 120, 1}, {1, "(340,120)", 340, 120, 2}, {2, "(520,120)", 520, 120, 2},
      {3, "[3,50]", 392, 16, 3},     {1, "(340,120)", 340, 120, 4}, {5, "(338,20)", 338, 20, 5},
      {5, "(422,116)", 422, 116, 5}, {5, "(380,68)", 380, 68, 5},   {6, "{1,2}", 387, 52, 6},
      {6, "{-3,4}", 359, 36, 6},
  };
  ASSERT_EQ(lesson.places.size(), std::size(expected));
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < source.size();) {
    const std::size_t end = source.find('\n', start);
    lines.push_back(source.substr(start, end - start));
    start = end + 1;
  }
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const SourcePlace& place = lesson.places[i];
    EXPECT_EQ(place.line, expected[i].line) << i;
    EXPECT_EQ(lines[static_cast<std::size_t>(place.line - 1)].substr(place.start, place.length), expected[i].text) << i;
    EXPECT_EQ(place.x, expected[i].x) << i;
    EXPECT_EQ(place.y, expected[i].y) << i;
    EXPECT_EQ(place.used_at, expected[i].used_at) << i;
  }
  // A label's place knows the cells of its text, beside the point for a side.
  EXPECT_EQ(lesson.places[3].label_row, 3);
  EXPECT_EQ(lesson.places[3].label_column, 50);
  EXPECT_EQ(lesson.places[3].label_cells, 2);
  EXPECT_EQ(lesson.places[4].label_row, 17);
  EXPECT_EQ(lesson.places[4].label_column, 42);
  EXPECT_EQ(lesson.places[1].label_cells, 0);
}

TEST(AuthorFormsTest, AFigureDrawnAgainDrawsItsPlacesAgain) {
  const CompiledLesson lesson = CompileSource("@figure F\n@line (340,120) (520,120)\n@end\n:RA\n@draw F\n:ET\n");
  ASSERT_EQ(lesson.places.size(), 4u);
  EXPECT_EQ(lesson.places[2].line, 2);
  EXPECT_EQ(lesson.places[2].used_at, 5);
}

// A point clicked on a grid or number line is written in its units.
TEST(AuthorFormsTest, APointIsWrittenInTheUnitsInForceWhereItLies) {
  const std::string source =
      "|TEXT\n"                                         // 1
      "@grid (338,20) (422,116) axes (380,68)\n"        // 2
      "|\n"                                             // 3
      "@numberline (330,150) (630,150) from -5 to 5\n"  // 4
      "|\n"                                             // 5
      "@units (460,68) 20 8\n"                          // 6
      "|\n";
  const struct {
    int line;
    int x;
    int y;
    std::string text;
  } cases[] = {
      {2, 387, 52, "(387,52)"},                                                    // before the grid
      {3, 387, 52, "{1,2}"},    {3, 389, 54, "{1,2}"},  {3, 500, 52, "(500,52)"},  // off the grid
      {5, 483, 150, "{0,0}"},   {5, 509, 148, "{1,0}"}, {5, 387, 52, "(387,52)"},  // far from the line
      {7, 500, 52, "{2,2}"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PointTextAt(source, c.line, c.x, c.y), c.text) << c.line << " " << c.x << "," << c.y;
  }
}

}  // namespace
}  // namespace tessalum::authoring
