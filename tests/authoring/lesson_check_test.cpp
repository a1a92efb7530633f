// The check of a lesson file: each kind of finding on a small lesson that
// has it, and the row counter that decides whether a page's text fits.
#include "authoring/lesson_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "authoring/source_reader.h"
#include "tests/support/scenario.h"

namespace tessalum::authoring {
namespace {

using testing::LessonBytes;

// Runs CheckLesson on lessons of a few records and compares the number of findings, the record
// each one names and part of its message. The helpers build lists of records that fill a page up
// to a chosen row, LessonBytes turns a list into a file, and Cases collects the lessons with what
// is expected of each. A second table sets the build's error for an '@' form beside the check's
// finding for the matching raw record. The remaining tests cover how findings are reported: once
// for a page, in record order, not beyond the end record, and up to a limit.
std::vector<std::string_view> Lines(int count) { return std::vector<std::string_view>(count, "A LINE"); }

// `count` text lines, then the records of `tail`.
std::vector<std::string_view> LinesThen(int count, std::vector<std::string_view> tail) {
  std::vector<std::string_view> records = Lines(count);
  records.insert(records.end(), tail.begin(), tail.end());
  return records;
}

// Joins the parts in order, so an expected record number can be counted from their sizes. One
// record, 19 lines, one record and 20 lines make 41 records. If the last 20 lines start on row 2,
// the final one is record 41 and stands on row 21.
std::vector<std::string_view> Concat(std::initializer_list<std::vector<std::string_view>> parts) {
  std::vector<std::string_view> records;
  for (const auto& part : parts) records.insert(records.end(), part.begin(), part.end());
  return records;
}

struct Case {
  std::string name;
  std::string bytes;
  int record_no;  // 0: the lesson is clean
  // Left empty for a clean lesson, where the test does not read it.
  std::string message_part;
};

// Each faulty lesson must give exactly one finding, so a new case may not break a second rule by
// accident. Its questions need answers and it needs an end record, unless the lack of one is what
// the case is about. Limits are mostly tried from both sides, such as 20 and 21 lines on the first
// page.
std::vector<Case> Cases() {
  // Each question takes two records, so the 46th is record 2 x 45 + 1 = 91, where the limit of 45
  // is passed. All of them are answered, so that only the limit is reported.
  const std::vector<std::string_view> many_questions = [] {
    std::vector<std::string_view> records;
    for (int i = 0; i < 46; ++i) records.insert(records.end(), {":Q00", ":RCA"});
    records.push_back(":ET");
    return records;
  }();
  // Places in the records are offsets. A point's x is 260 less than its pixel, so 380 means 640; a
  // grid's right edge is 310 less, so 330 means 640; a label's column is 28 less, so 52 means 80.
  // A missing end record is reported one past the last record: 3 for a lesson of two records, 1
  // for an empty file.
  return {
      {"a clean lesson", LessonBytes({"TEXT", ":RA", ":Q00", "WHICH?", ":RCA", ":SP000000010010010010", ":ET"}), 0, ""},
      {"unrecognised command", LessonBytes({"TEXT", ":XY", ":ET"}), 2, "unrecognised command ':XY'"},
      {"lower-case tag", LessonBytes({":sd", ":ET"}), 1, "unrecognised command ':sd'"},
      {"no end record", LessonBytes({"TEXT", ":RA"}), 3, "no end record"},
      {"empty file", "", 1, "no end record"},
      {"first page of 20 lines fits", LessonBytes(LinesThen(20, {":ET"})), 0, ""},
      {"first page of 21 lines", LessonBytes(LinesThen(21, {":ET"})), 21, "runs past row 20"},
      {"after a pause the page starts on row 2", LessonBytes(Concat({{":RA"}, Lines(19), {":RA"}, Lines(20), {":ET"}})),
       41, "on row 21"},
      {"after an answer the page starts on row 2", LessonBytes(Concat({{":Q00", ":RCA"}, Lines(20), {":ET"}})), 22,
       "on row 21"},
      {"a question page starts on row 1", LessonBytes(Concat({Lines(5), {":Q00"}, Lines(20), {":RCA", ":ET"}})), 0, ""},
      {"clear, top and home start again on row 1",
       LessonBytes(Concat({Lines(15), {":SD"}, Lines(15), {":SB"}, Lines(15), {":SF"}, Lines(20), {":ET"}})), 0, ""},
      {"a circle starts again on row 1",
       LessonBytes(Concat({Lines(15), {":SC152054248054200034152054"}, Lines(20), {":ET"}})), 0, ""},
      {"polylines and grids keep the row",
       LessonBytes(Concat({Lines(10), {":SP080120260120080072080120", ":SG122064080114016112"}, Lines(11), {":ET"}})),
       23, "on row 21"},
      {"a label moves the row to its own", LessonBytes(Concat({Lines(2), {":SH1830X"}, Lines(3), {":ET"}})), 6,
       "on row 21"},
      {"answer letter outside A to E", LessonBytes({":Q00", ":RCF", ":ET"}), 2, "answer letter 'F'"},
      {"lower-case answer letter", LessonBytes({":Q00", ":RCb", ":ET"}), 2, "answer letter 'b'"},
      {"answer with no question", LessonBytes({"TEXT", ":RCA", ":ET"}), 2, "no question record before it"},
      {"second answer to one question", LessonBytes({":Q00", ":RCA", ":RCB", ":ET"}), 3,
       "no question record before it"},
      {"question with no answer before the next", LessonBytes({":Q00", "ONE", ":Q00", "TWO", ":RCA", ":ET"}), 1,
       "question with no answer record"},
      {"question with no answer at the end", LessonBytes({":Q00", "ONE", ":ET"}), 1, "question with no answer record"},
      {"46 questions", LessonBytes(many_questions), 91, "more than 45 questions"},
      {"section 16", LessonBytes({":Q16", ":RCA", ":ET"}), 1, "section 16 is outside 0 to 15"},
      {"negative section", LessonBytes({":Q-1", ":RCA", ":ET"}), 1, "section -1 is outside 0 to 15"},
      {"label row 0", LessonBytes({":SH0030X", ":ET"}), 1,
       "the label's cell [0,58] is outside the cells a label can start in: rows 1 to 25, columns 28 to 79"},
      {"label row 26", LessonBytes({":SH2630X", ":ET"}), 1, "the label's cell [26,58]"},
      {"label column offset 52", LessonBytes({":SH0552X", ":ET"}), 1, "the label's cell [5,80]"},
      {"polyline point beyond the right edge", LessonBytes({":SP000000380010380010", ":ET"}), 1,
       "point 2 (640,10) is outside the pixels it can lie on: x 161 to 639, y 0 to 199: its lines are drawn to the "
       "canvas's edge instead"},
      {"polyline point above the top", LessonBytes({":SP000000010-01010-01", ":ET"}), 1, "point 2 (270,-1)"},
      {"a third point that is drawn", LessonBytes({":SP000000010010390010390010", ":ET"}), 1, "point 3 (650,10)"},
      {"points after the end of the chain are not drawn", LessonBytes({":SP000000010010010010999999", ":ET"}), 0, ""},
      {"circle with its polyline off the canvas", LessonBytes({":SC000010390010390010", ":ET"}), 1, "point 2 (650,10)"},
      {"grid right edge from its own origin", LessonBytes({":SG010100000330020170", ":ET"}), 1,
       "the grid's bottom right corner (640,170)"},
      {"grid right edge at the last pixel", LessonBytes({":SG010100000329020170", ":ET"}), 0, ""},
      {"grid axis above the canvas", LessonBytes({":SG010-10000100020170", ":ET"}), 1,
       "the grid's axes crossing (270,-10)"},
      {"a line into the hint rows", LessonBytes({":SP150100150180150180150180", ":ET"}), 1,
       "the figure reaches the hint rows 23 to 25 (y 176 to 199), which no page turn clears: a stub of it stays there "
       "on every later screen"},
      {"a line to the last row of the page", LessonBytes({":SP150100150175150175150175", ":ET"}), 0, ""},
      {"a grid whose axis is in the hint rows", LessonBytes({":SG010180000100020170", ":ET"}), 1, "the hint rows"},
      {"the fixed circle and its chords", LessonBytes({":SC152054248054200034152054", ":ET"}), 0, ""},
      {"a polyline whose third point is left blank", LessonBytes({":SP020150120040", ":ET"}), 1,
       "figure point 3 is blank, so it is (260, 0): a stray line"},
      {"a triangle whose fourth point is left blank", LessonBytes({":SP020150120040200150", ":ET"}), 1,
       "figure point 4 is blank"},
      {"a circle whose chords end blank", LessonBytes({":SC152054248054", ":ET"}), 1, "figure point 3 is blank"},
      {"a record of blank points, reported once", LessonBytes({":SP", ":ET"}), 1, "figure point 1 is blank"},
      {"a point written as zeros is meant", LessonBytes({":SP020150120040000000000000", ":ET"}), 0, ""},
      {"text that rings the bell", LessonBytes({"DING\x07", ":ET"}), 1, "code 7 (\\x07) in column 5"},
      {"text with a line feed", LessonBytes({"ONE\nTWO", ":ET"}), 1, "code 10 (\\x0A) in column 4"},
      {"text with a carriage return", LessonBytes({"ONE\rTWO", ":ET"}), 1, "start a new line"},
      {"text that clears the screen", LessonBytes({"\x0C", ":ET"}), 1,
       "code 12 (\\x0C) in column 1: the screen would clear"},
      {"text that moves the cursor right", LessonBytes({"A\x1C", ":ET"}), 1, "move the cursor right"},
      {"text that moves the cursor left", LessonBytes({"A\x1D", ":ET"}), 1, "move the cursor left"},
      {"text with codes that are drawn", LessonBytes({"\x01\x1B\x1E\x1F\x09\x08\x0B\xFF", ":ET"}), 0, ""},
  };
}

TEST(LessonCheckTest, EachFindingOnALessonThatHasIt) {
  for (const Case& c : Cases()) {
    const std::vector<Finding> findings = CheckLesson(c.bytes);
    if (c.record_no == 0) {
      // The message is built only when the expectation fails.
      EXPECT_TRUE(findings.empty()) << c.name << ": " << (findings.empty() ? "" : findings[0].message);
      continue;
    }
    // Stops the whole test at the first case with another number of findings, since findings[0] is
    // read next. The cases after it are then not tried, whereas a wrong record number or message
    // lets the loop go on.
    ASSERT_EQ(findings.size(), 1u) << c.name << (findings.empty() ? "" : ": " + findings[0].message);
    EXPECT_EQ(findings[0].record_no, c.record_no) << c.name;
    EXPECT_NE(findings[0].message.find(c.message_part), std::string::npos) << c.name << ": " << findings[0].message;
  }
}

// A place that an '@' form cannot write, and a raw record that writes it:
// the build refuses the one and the check reports the other in the same
// words, in pixels and cells, and the check adds what the player then does.
TEST(LessonCheckTest, BuildAndCheckSayALimitInTheSameWords) {
  // Hides the outer Case within this test.
  struct Case {
    std::string form;
    std::string record;
  };
  // Each record is its form worked out by hand. In the first, 340 and 650 become 080 and 390 when
  // 260 is taken off, and the end point is repeated to fill the record. The repeat ends the chain,
  // so the point is reported once and not three times. In the first label, column 20 is 8 left of
  // column 28 and is written as -8.
  const Case cases[] = {
      {"@line (340,120) (650,10)", ":SP080120390010390010390010"},
      {"@line (340,120) (400,-5)", ":SP080120140-05140-05140-05"},
      {"@grid (338,20) (640,116) axes (380,68)", ":SG120068078330020116"},
      {"@grid (338,20) (422,116) axes (380,-10)", ":SG120-10078112020116"},
      {"@label [3,20] |X", ":SH03-8X"},
      {"@label [26,30] |X", ":SH2602X"},
      {"@label [3,80] |X", ":SH0352X"},
  };
  for (const Case& c : cases) {
    // The end record is added so that the form's own error is the only one.
    const CompiledLesson built = CompileSource(c.form + "\n:ET\n");
    ASSERT_EQ(built.errors.size(), 1u) << c.form;
    const std::vector<Finding> findings = CheckLesson(LessonBytes({c.record, ":ET"}));
    ASSERT_EQ(findings.size(), 1u) << c.record;
    // Only the start is compared, because the check goes on to say what the player does with such
    // a place.
    EXPECT_TRUE(findings[0].message.starts_with(built.errors[0].message))
        << c.form << " gave: " << built.errors[0].message << "\n"
        << c.record << " gave: " << findings[0].message;
  }
}

TEST(LessonCheckTest, APageThatRunsOverIsReportedOnce) {
  const std::vector<Finding> findings = CheckLesson(LessonBytes(LinesThen(24, {":RA", "NEXT", ":ET"})));
  ASSERT_EQ(findings.size(), 1u);
  EXPECT_EQ(findings[0].record_no, 21);
}

TEST(LessonCheckTest, RecordsAfterTheEndAreNeverPlayed) {
  // Both records after the end would be findings if they were read, an unknown command and a bad
  // answer letter, so an empty result shows that the check stops at the end record.
  EXPECT_TRUE(CheckLesson(LessonBytes({":ET", ":XY", ":RCZ"})).empty());
}

TEST(LessonCheckTest, AShortLastRecordReadsWithNuls) {
  // ":E" followed by NULs is not the end record.
  const std::vector<Finding> findings = CheckLesson(LessonBytes({"TEXT"}) + ":E");
  // The two bytes count as record 2, which is reported as unknown, and the lesson then still lacks
  // an end, which is reported at record 3. The NUL appears in the message as the four visible
  // characters \x00.
  ASSERT_EQ(findings.size(), 2u);
  EXPECT_EQ(findings[0].message, "unrecognised command ':E\\x00': the player would stop here");
  EXPECT_EQ(findings[1].record_no, 3);
}

TEST(LessonCheckTest, FindingsComeInRecordOrder) {
  // That the question has no answer is certain only when the end record is reached, after the
  // label in record 2 has been read. The question's finding must still come first. The label is
  // out of range because 99 + 28 is column 127.
  const std::vector<Finding> findings = CheckLesson(LessonBytes({":Q00", ":SH0599X", ":ET"}));
  ASSERT_EQ(findings.size(), 2u);
  EXPECT_EQ(findings[0].record_no, 1);
  EXPECT_EQ(findings[1].record_no, 2);
}

TEST(LessonCheckTest, ADamagedFileOfAnySizeReportsItsFirstFindingsAndCountsTheRest) {
  // Every record is unknown and no end record follows, which makes kMaxFindings + 6 findings in
  // all.
  std::vector<std::string_view> records(kMaxFindings + 5, ":XY");
  const std::vector<Finding> findings = CheckLesson(LessonBytes(records));
  // The extra entry is the closing count. It belongs to no record, so its number is 0, while the
  // last finding kept is still that of record kMaxFindings.
  ASSERT_EQ(findings.size(), kMaxFindings + 1);
  EXPECT_EQ(findings[kMaxFindings - 1].record_no, static_cast<int>(kMaxFindings));
  EXPECT_EQ(findings.back().record_no, 0);
  EXPECT_EQ(findings.back().message, "and 6 more findings") << "five unknown commands and no end record";
}

}  // namespace
}  // namespace tessalum::authoring
