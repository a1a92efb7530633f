// What check finds wrong in the layout of a page: labels over labels and
// labels on the lines of figures, each named by its source line.
#include <gtest/gtest.h>

#include <string>

#include "authoring/source_check.h"

namespace tessalum::authoring {
namespace {

// Compiles short sources, runs CheckSource on them and compares the line and message of what it
// finds. Each row of the table is a lesson of one or two pages that gives either no finding or
// exactly one. Two further tests cover a source that does not compile and a finding that belongs
// to no line.
struct Case {
  std::string name;
  std::string source;  // the page's records; ":ET" follows
  int line;            // 0: nothing is found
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
    {"a label inside a grid", "@grid (338,20) (422,116) axes (380,68)\n@label [5,46] |P\n", 2,
     "lands on a line of the figure of line 1"},
    {"a label on the fixed circle", "@circle (412,54)\n@label [7,52] |C\n", 2, "the figure of line 1"},
    {"a label on a line of the page before", "@line (340,120) (520,120)\n:RA\n@label [16,50] |X\n", 0, ""},
    {"a figure drawn again under a label",
     "@figure BASE\n@line (340,120) (520,120)\n@end\n:RA\n@label [16,50] |X\n@draw BASE\n", 5,
     "lands on a line of the figure of line 2 as drawn at line 6"},
    {"a label of a figure drawn again, over a label of the page",
     "@figure NAMED\n@label [3,50] |P\n@end\n:RA\n@label [3,50] |Q\n@draw NAMED\n", 6,
     "covers the label of line 5, drawn on the same page (line 2 of the figure drawn here)"},
};

// In the first row 'A' is at column 50 and 'B' at 51, so the second label's 'C' covers 'B' while
// its 'D' at 52 is free: one finding, at the later label.
TEST(PageLayoutCheckTest, LabelsOverLabelsAndOnLinesAreFoundAtTheirSourceLines) {
  for (const Case& c : kCases) {
    // The end record is added here because a lesson without one gives a finding of its own, which
    // would spoil the counts below.
    const std::vector<SourceFinding> findings = CheckSource(CompileSource(c.source + ":ET\n"));
    if (c.line == 0) {
      EXPECT_TRUE(findings.empty()) << c.name << ": " << findings[0].message;
      // There is no finding to look at, and the count below would fail.
      continue;
    }
    ASSERT_EQ(findings.size(), 1u) << c.name;
    // For a label on a figure this is the label's line, whichever was drawn first. When a label
    // inside a redrawn figure covers another, it is the line of the @draw, 6 in the last row, and
    // the message adds the line within the figure.
    EXPECT_EQ(findings[0].line, c.line) << c.name;
    // Only a part has to match, so a row can give just the words that matter to it.
    EXPECT_NE(findings[0].message.find(c.message), std::string::npos) << c.name << " gave: " << findings[0].message;
  }
}

TEST(PageLayoutCheckTest, ASourceWithBuildErrorsGivesThoseInsteadOfFindings) {
  // Neither P nor Q is defined, yet a single finding is expected, and it names P.
  const std::vector<SourceFinding> findings = CheckSource(CompileSource("|OK\n@line P Q\n:ET\n"));
  ASSERT_EQ(findings.size(), 1u);
  EXPECT_EQ(findings[0].line, 2);
  EXPECT_NE(findings[0].message.find("no point is named 'P'"), std::string::npos);
}

TEST(PageLayoutCheckTest, AFindingAfterTheLastRecordIsAboutTheWholeLesson) {
  const std::vector<SourceFinding> findings = CheckSource(CompileSource("|NO END\n"));
  ASSERT_EQ(findings.size(), 1u);
  // Here 0 is the line of a real finding that has no source line, unlike the 0 in the table, which
  // stands for no finding.
  EXPECT_EQ(findings[0].line, 0);
  EXPECT_NE(findings[0].message.find("no end record"), std::string::npos);
}

}  // namespace
}  // namespace tessalum::authoring
