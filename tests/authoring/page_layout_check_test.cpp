// What check finds wrong in the layout of a page: labels over labels, labels
// on the lines of figures, over the page's text or cut off at its edge, each
// named by its source line.
#include <gtest/gtest.h>

#include <string>

#include "authoring/source_check.h"

namespace tessalum::authoring {
namespace {

// Builds short lesson sources with CompileSource, passes the result to CheckSource and compares
// the findings with what a table row expects. A row gives either a line of 0, for a page that must
// give no finding, or the one source line to be named and a part of its message. Source lines
// count from 1 within the row's own text. Two further tests cover the findings that are not about
// layout: a build error, and a fault that belongs to no single line.
struct Case {
  std::string name;
  std::string source;  // the page's records; ":ET" follows
  int line;            // 0: nothing is found
  // Looked for anywhere in the finding's message, so a row may give only the part that matters to
  // it; not used when line is 0.
  std::string message;
};

// The line through (340,120) and (520,120) lies in row 16, columns 43 to 66.
const Case kCases[] = {
    {"a label over another's character", "@label [3,50] |AB\n@label [3,51] |CD\n", 2,
     "the label's 'C' at row 3, column 51 covers the label of line 1, drawn on the same page"},
    {"the same label written twice", "@label [3,50] |AB\n@label [3,50] |AB\n", 0, ""},
    {"a label's blanks over another label", "@label [3,50] |A B\n@label [3,51] | \n@label [3,49] |  \n", 0, ""},
    {"labels in the same cells of two pages", "@label [3,50] |AB\n:RA\n@label [3,50] |CD\n", 0, ""},
    {"labels in the same cells after a clear", "@label [3,50] |AB\n:SD\n@label [3,50] |CD\n", 0, ""},
    {"a label on a line drawn before it", "@line (340,120) (520,120)\n@label [16,50] |X\n", 2,
     "the label's 'X' at row 16, column 50 lands on a line of the figure of line 1"},
    {"a label on a line drawn after it", "@label [16,50] |X\n@line (340,120) (520,120)\n", 1,
     "lands on a line of the figure of line 2"},
    {"a label beside the end of a line", "@point P (340,120)\n@line P (520,120)\n@label P below-left |P\n", 0, ""},
    {"a label's blank on an upright line", "@line (400,100) (400,140)\n@label [15,50] |A B\n", 0, ""},
    // The grid's squares are the background of a label beside a point of the grid; its axes are not.
    {"a label inside a grid, on its squares", "@grid (338,20) (422,116) axes (380,68)\n@label [5,46] |P\n", 0, ""},
    {"a label beside a point of a grid", "@grid (338,20) (422,116) axes (380,68)\n@label {2,3} above-right |A\n", 0,
     ""},
    {"a label on a grid's upright axis", "@grid (338,20) (422,116) axes (380,68)\n@label [5,48] |Y\n", 2,
     "the label's 'Y' at row 5, column 48 lands on a line of the figure of line 1"},
    {"a label on a grid's level axis", "@grid (338,20) (422,116) axes (380,68)\n@label [9,44] |X\n", 2,
     "lands on a line of the figure of line 1"},
    {"a label on a line drawn across a grid",
     "@grid (338,20) (422,116) axes (380,68)\n@line {-2,-5} {3,5}\n@label {1,1} |B\n", 3,
     "lands on a line of the figure of line 2"},
    // What the student reads of the page's text.
    {"a label over the page's text", "|THIS IS ONE ROW, THIS IS THIS ROW.\n@label [1,30] |XYZ\n", 2,
     "the label is written over the text of line 1: row 1 reads 'THIS IS ONE ROW, THIS IS THISXYZW.'"},
    {"a label over the blanks of a text line", "|SHORT\n@label [1,30] |XYZ\n", 0, ""},
    {"a label right of the text", "|THIS IS ONE ROW, THIS IS THIS ROW.\n@label [1,41] |XYZ\n", 0, ""},
    {"a label on a row the text does not reach", "|ONE ROW\n@label [2,30] |XYZ\n", 0, ""},
    // A label moves the row counter to its own row, so text comes on its row after :SB.
    {"a label wiped out by text written after it", "@label [2,30] |XYZ\n:SB\n|ONE\n|TWO\n", 1,
     "the label at row 2, column 30 is wiped out by the text of line 4, which paints columns 1 to 40 of its row"},
    {"a label over text that a question cleared", "|THIS IS ONE ROW, THIS IS THIS ROW.\n:Q00\n@label [1,30] |X\n:RCA\n",
     0, ""},
    {"a label cut off at the right edge", "@label [5,75] |LONG LABEL\n", 1,
     "the label is cut off at the screen's right edge: a label stops at column 79, so only 'LONG' of 'LONG LABEL' is "
     "seen"},
    {"a label that ends in the last column", "@label [5,76] |LAST\n", 0, ""},
    {"a label whose blanks run past the edge", "@label [5,76] |LAST    \n", 0, ""},
    {"a label on the fixed circle", "@circle (412,54)\n@label [7,52] |C\n", 2, "the figure of line 1"},
    {"a label on a line of the page before", "@line (340,120) (520,120)\n:RA\n@label [16,50] |X\n", 0, ""},
    {"a figure drawn again under a label",
     "@figure BASE\n@line (340,120) (520,120)\n@end\n:RA\n@label [16,50] |X\n@draw BASE\n", 5,
     "lands on a line of the figure of line 2 as drawn at line 6"},
    {"a label of a figure drawn again, over a label of the page",
     "@figure NAMED\n@label [3,50] |P\n@end\n:RA\n@label [3,50] |Q\n@draw NAMED\n", 6,
     "covers the label of line 5, drawn on the same page (line 2 of the figure drawn here)"},
};

// Cells are 8 canvas pixels each way and count from 1, which is how the rows' points and cells
// match. The point (380,68) is in column 380 / 8 + 1 = 48 and row 68 / 8 + 1 = 9, so a grid with
// its axes there has its upright axis in column 48 and its level one in row 9. Labels may fill
// columns up to 79: four letters from column 76 just fit.
TEST(PageLayoutCheckTest, LabelsOverWhatTheStudentMustSeeAreFoundAtTheirSourceLines) {
  for (const Case& c : kCases) {
    // The end record is added after the row's text, so it shifts none of the expected line
    // numbers. Without it each source would also give the finding about a missing end record.
    const std::vector<SourceFinding> findings = CheckSource(CompileSource(c.source + ":ET\n"));
    if (c.line == 0) {
      // The message is put together only when the expectation fails, which is when there is a
      // first finding to read.
      EXPECT_TRUE(findings.empty()) << c.name << ": " << findings[0].message;
      continue;
    }
    // Exactly one: a label that covers several characters, such as XYZ over the page's text, is
    // reported once and not for each letter. A wrong count ends the test here, so the rows after
    // it are not run.
    ASSERT_EQ(findings.size(), 1u) << c.name;
    EXPECT_EQ(findings[0].line, c.line) << c.name;
    EXPECT_NE(findings[0].message.find(c.message), std::string::npos) << c.name << " gave: " << findings[0].message;
  }
}

TEST(PageLayoutCheckTest, ASourceWithBuildErrorsGivesThoseInsteadOfFindings) {
  // Neither P nor Q is defined, yet one finding is expected, for the first name that cannot be
  // resolved. It carries the line of the @line command, which is the second.
  const std::vector<SourceFinding> findings = CheckSource(CompileSource("|OK\n@line P Q\n:ET\n"));
  ASSERT_EQ(findings.size(), 1u);
  EXPECT_EQ(findings[0].line, 2);
  EXPECT_NE(findings[0].message.find("no point is named 'P'"), std::string::npos);
}

TEST(PageLayoutCheckTest, AFindingAfterTheLastRecordIsAboutTheWholeLesson) {
  // The source builds, but has no :ET for the lesson to finish on.
  const std::vector<SourceFinding> findings = CheckSource(CompileSource("|NO END\n"));
  ASSERT_EQ(findings.size(), 1u);
  // Here 0 is the line of a real finding and stands for the lesson as a whole, unlike in the table
  // above, where it means that nothing is found.
  EXPECT_EQ(findings[0].line, 0);
  EXPECT_NE(findings[0].message.find("no end record"), std::string::npos);
}

}  // namespace
}  // namespace tessalum::authoring
