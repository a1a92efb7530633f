// tessalum-lesson as authors run it: its commands, exit statuses and reports.
#include <gtest/gtest.h>

#include "tests/support/run_binary.h"
#include "tests/support/scenario.h"

namespace tessalum::authoring {
namespace {

using ::tessalum::testing::WholeFile;

using testing::BinaryRun;
using testing::LessonBytes;
using testing::TemporaryFolder;

// The tool runs with directory as its working directory, so the tests can pass bare names such as
// lesson.src and find the output beside them. The same bare names then appear in the messages the
// tests compare.
BinaryRun RunTool(const std::vector<std::string>& arguments, const std::filesystem::path& directory) {
  return testing::RunProgramBinary(TESSALUM_LESSON_TOOL, arguments, directory);
}

// googletest builds a new fixture for each test, so each one starts with a folder of its own and
// names such as BAA can be used again without meeting another test's files. Within one test the
// files stay from run to run, and several tests rely on that.
class ToolTest : public ::testing::Test {
 protected:
  TemporaryFolder folder;
  BinaryRun Run(const std::vector<std::string>& arguments) { return RunTool(arguments, folder.path()); }
  // Counts the direct entries only: a subfolder counts as one and its contents not at all. The
  // empty braces make the default directory_iterator, which is the end of the range.
  int FilesInFolder() const {
    return static_cast<int>(std::distance(std::filesystem::directory_iterator(folder.path()), {}));
  }
};

TEST_F(ToolTest, BuildWritesTheLessonFile) {
  // The three kinds of line in one source: the comment yields no record, the text line yields
  // HELLO without its bar, and the command passes as it stands. Three lines therefore make two
  // records.
  folder.Write("lesson.src", "# a page\n|HELLO\n:ET\n");
  const BinaryRun run = Run({"build", "lesson.src", "-o", "BAA"});
  EXPECT_EQ(run.exit_status, 0) << run.standard_error;
  EXPECT_EQ(WholeFile(folder.path() / "BAA"), LessonBytes({"HELLO", ":ET"}));
  EXPECT_EQ(WholeFile(folder.path() / "BAA.figures"), "") << "no description: none from an earlier build either";
}

TEST_F(ToolTest, BuildWritesTheFiguresDescriptionsBesideTheLessonFile) {
  folder.Write("lesson.src", "|A PAGE\n@describe A LINE ACROSS.\n@line (300,40) (380,40)\n:RA\n:ET\n");
  const BinaryRun run = Run({"build", "lesson.src", "-o", "BAA"});
  EXPECT_EQ(run.exit_status, 0) << run.standard_error;
  EXPECT_EQ(WholeFile(folder.path() / "BAA.figures"), "2 A LINE ACROSS.\n");
}

TEST_F(ToolTest, ASourceErrorNamesItsLineAndNothingIsWritten) {
  folder.Write("lesson.src", "|FINE\n:RA\n|COSTS 5 €\n:ET\n");
  BinaryRun run = Run({"build", "lesson.src", "-o", "BAA"});
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_EQ(run.standard_error, "lesson.src:3: character U+20AC '€' is not in code page 437\n");
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "BAA"));

  folder.Write("BAA", "THE OLD LESSON");
  // Status 2 here and 1 below tell the two failures apart: a wrong command line is refused as
  // such, while a source that was read and found wrong gives 1. The later run also shows that -o
  // may stand before the source's name, as long as the command comes first.
  run = Run({"-o", "BAA", "build", "lesson.src"});
  EXPECT_EQ(run.exit_status, 2) << "options come after the command";
  run = Run({"build", "-o", "BAA", "lesson.src"});
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_EQ(WholeFile(folder.path() / "BAA"), "THE OLD LESSON") << "a failed build leaves the old file";
  // The two files are lesson.src and the old BAA. The count is taken after all three runs, so a
  // leftover from any of them would make it 3.
  EXPECT_EQ(FilesInFolder(), 2) << "and no temporary file behind";
}

// Dump must lose nothing: whatever bytes a lesson file holds, the source printed for it has to
// build the same bytes again. The result is compared with the original bytes and not with the
// dump's wording, so the form of the source may change without touching this test.
TEST_F(ToolTest, DumpThenBuildRoundTripsAnOddFile) {
  std::string odd = LessonBytes({":Q00", "TEXT", ":RCB", ":ET"});
  // Adds each of the 256 byte values once, line ends, the zero byte and codes above 127 included.
  // The counter is an int because an unsigned char would wrap from 0 to 255 and the loop would not
  // end.
  for (int code = 255; code >= 0; --code) odd.push_back(static_cast<char>(code));
  // The 256 codes and these 8 characters add 264 bytes, 24 more than six times 40, so the end
  // falls inside a record. The blanks at the very end must survive too: a dump that trimmed them
  // would build a shorter file.
  odd += "  TAIL  ";  // the length is no multiple of 40
  folder.Write("ODD", odd);
  const BinaryRun dump = Run({"dump", "ODD"});
  // An assertion, not an expectation: without a good dump there is no source to build, and the
  // later checks would only repeat the failure.
  ASSERT_EQ(dump.exit_status, 0) << dump.standard_error;
  folder.Write("odd.src", dump.standard_output);
  const BinaryRun build = Run({"build", "odd.src", "-o", "AGAIN"});
  ASSERT_EQ(build.exit_status, 0) << build.standard_error;
  EXPECT_EQ(WholeFile(folder.path() / "AGAIN"), odd);
}

TEST_F(ToolTest, CheckReportsEachFindingAndExitsWithOne) {
  folder.Write("GOOD", LessonBytes({"TEXT", ":ET"}));
  // Two faults among good records. Counted from 1, :XY is record 2 and :RCZ is record 4, which are
  // the numbers the report gives. The check goes on after the first finding, even though that one
  // would stop the player.
  folder.Write("BAD", LessonBytes({"TEXT", ":XY", ":Q00", ":RCZ", ":ET"}));
  BinaryRun run = Run({"check", "GOOD"});
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(run.standard_output, "");
  // One file with findings is enough for status 1, and the clean file named before it adds no line
  // to the report.
  run = Run({"check", "GOOD", "BAD"});
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_EQ(run.standard_output,
            "BAD:2: unrecognised command ':XY': the player would stop here\n"
            "BAD:4: answer letter 'Z' is not one of A to E: every answer would be judged wrong\n");
}

TEST_F(ToolTest, PagesWritesThePicturesAndSaysHowItWent) {
  folder.Write("BCC", LessonBytes({":Q00", "WHICH?", ":RCC", ":ET"}));
  BinaryRun run = Run({"pages", "BCC", "-o", "out"});
  EXPECT_EQ(run.exit_status, 0) << run.standard_error;
  // The question, its verdict, the end and, as the exercises end, the score.
  EXPECT_EQ(run.standard_output, "4 pictures in out; 1 of 1 questions answered right\n");
  // The pictures are numbered from 001, so number 004 is the last of the four the report counts.
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "out" / "page-004.png"));
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "out" / "index.html"));

  // With no :ET the player runs past the last record, which makes the run fail with status 1. Only
  // the start of the message is compared, up to the word before the record's number.
  folder.Write("BAA", LessonBytes({"NO END", ":RA"}));
  run = Run({"pages", "BAA", "-o", "out2"});
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_NE(run.standard_error.find("tessalum-lesson: BAA: record"), std::string::npos) << run.standard_error;
}

// A source is checked as the lesson it builds, its findings at its lines.
TEST_F(ToolTest, CheckOfALessonSourceNamesItsLines) {
  // Everything here that yields no record, the comment and the empty line, must pass without a
  // finding, and so must a line that ends in a carriage return and line feed among lines that end
  // in a line feed alone.
  folder.Write("clean.lesson", "# a page\n|HELLO\n\n:RA\r\n:ET\n");
  BinaryRun run = Run({"check", "clean.lesson"});
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(run.standard_output, "");

  folder.Write("labels.lesson", "|HELLO\n@label [3,50] |AB\n@label [3,51] |CD\n:RA\n|NO END\n");
  folder.Write("wrong.lesson", "|HELLO\n@line P Q\n:ET\n");
  run = Run({"check", "labels.lesson", "wrong.lesson"});
  EXPECT_EQ(run.exit_status, 1);
  // Findings come in the order the files were named. A source that does not build is a finding
  // like the others here and goes to standard output, while build and pages print the same message
  // to standard error.
  EXPECT_EQ(run.standard_output,
            "labels.lesson:3: the label's 'C' at row 3, column 51 covers the label of line 2, drawn on the same page\n"
            "labels.lesson: no end record ':ET': the player reads on past the last record\n"
            "wrong.lesson:2: no point is named 'P' before this line\n");
}

// A source is built and played as the lesson of its name: BCC.lesson as the
// exercises, whose omitted question comes back in the review after the end.
TEST_F(ToolTest, PagesOfASourceFollowTheKeysAndNameItsLines) {
  folder.Write("BCC.lesson",
               "|FIRST PAGE\n"  // 1
               ":RA\n"
               ":Q00\n"
               "|1. WHICH?\n"
               ":RCB\n"  // 5
               "|AFTER THE ANSWER\n"
               ":ET\n");
  // The keys in turn: the space bar leaves the first page, O omits the question, the space bar
  // passes the end, U takes up the review's offer, and B answers the question that comes back.
  // Five keys make six pictures, one before each key and one after the last. The omitted question
  // still counts once, so the score is 1 of 1.
  BinaryRun run = Run({"pages", "BCC.lesson", "--keys=<Space> O <Space> U B", "-o", "out"});
  EXPECT_EQ(run.exit_status, 0) << run.standard_error;
  EXPECT_EQ(run.standard_output, "6 pictures in out; 1 of 1 questions answered right\n");
  const std::string index = WholeFile(folder.path() / "out" / "index.html");
  for (const char* caption : {"1. line 2: continue prompt; then &lt;Space&gt;", "2. line 5: question; then O",
                              "3. line 7: end, continue prompt; then &lt;Space&gt;",
                              "4. line 7: after the lesson: the review's offer or the score; then U",
                              "5. line 5: question; then B", "6. line 5: verdict, continue prompt</figcaption>"}) {
    EXPECT_NE(index.find(caption), std::string::npos) << caption << " in " << index;
  }
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "out" / "page-007.png"));

  folder.Write("wrong.lesson", "|HELLO\n@line P Q\n:ET\n");
  run = Run({"pages", "wrong.lesson", "-o", "out2"});
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_EQ(run.standard_error, "wrong.lesson:2: no point is named 'P' before this line\n");
  // The source fails before any output is made, so not even the folder is created.
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "out2"));
}

// The handout reads the exercises' source of a course folder: the teacher's
// copy holds the keys and worked solutions, and its status says when an
// exercise has none; the students' copy holds neither.
TEST_F(ToolTest, HandoutWritesTheTeachersKeyOrTheStudentsCopy) {
  std::filesystem::create_directory(folder.path() / "course");
  // Exercise 1 has a worked solution and exercise 2 has none, so a single course covers both the
  // printed solution and the complaint about a missing one.
  folder.Write("course/BCC.lesson",
               "|EXERCISES\n:RA\n"
               ":Q00\n|1. (SUMS)\n|   2 + 2?\n|   A. 3\n|   B. 4\n:RCB\n@solution TWO AND TWO ARE FOUR.\n"
               ":Q00\n|2. (SUMS)\n|   3 + 3?\n|   A. 6\n|   B. 7\n:RCA\n:ET\n");
  BinaryRun run = Run({"handout", "course", "-o", "key.html"});
  // Status 1 does not mean that nothing was written: the teacher's copy is complete apart from the
  // missing solution, and the checks below read it.
  EXPECT_EQ(run.exit_status, 1) << "exercise 2 has no solution";
  EXPECT_EQ(run.standard_output, "2 exercises in key.html, the teacher's copy\n");
  EXPECT_EQ(run.standard_error, "tessalum-lesson: course/BCC.lesson: exercise 2 has no worked solution (@solution)\n");
  const std::string key = WholeFile(folder.path() / "key.html");
  EXPECT_NE(key.find("Answer: B"), std::string::npos);
  EXPECT_NE(key.find("TWO AND TWO ARE FOUR."), std::string::npos);

  // The same course now gives status 0, since a copy that shows no solutions does not complain of
  // a missing one.
  run = Run({"handout", "--students", "course", "-o", "students.html"});
  EXPECT_EQ(run.exit_status, 0) << run.standard_error;
  EXPECT_EQ(run.standard_output, "2 exercises in students.html, the students' copy\n");
  const std::string students = WholeFile(folder.path() / "students.html");
  // This proves that the exercises themselves are in the copy. Without it, the two checks for
  // absent text would also pass on an empty file.
  EXPECT_NE(students.find("3 + 3?"), std::string::npos);
  EXPECT_EQ(students.find("Answer:"), std::string::npos);
  EXPECT_EQ(students.find("TWO AND TWO"), std::string::npos);

  // The source lies in course, not in the folder itself, so there is nothing to read: status 2, as
  // for other unreadable input. The broken source written next is read and found wrong, which
  // gives 1.
  run = Run({"handout", ".", "-o", "none.html"});
  EXPECT_EQ(run.exit_status, 2);
  EXPECT_NE(run.standard_error.find("cannot read ./BCC.lesson"), std::string::npos) << run.standard_error;
  folder.Write("course/BCC.lesson", "|FINE\n@line P Q\n:ET\n");
  run = Run({"handout", "course", "-o", "broken.html"});
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_EQ(run.standard_error, "course/BCC.lesson:2: no point is named 'P' before this line\n");
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "broken.html"));
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "none.html"));
  EXPECT_EQ(Run({"handout", "course"}).exit_status, 2) << "no -o FILE";
}

TEST_F(ToolTest, PagesLayTheCellGridOverThePictures) {
  folder.Write("BAA.lesson", "|TEXT\n:ET\n");
  // The two runs differ in --grid alone, so any difference between the pictures comes from the
  // grid. The test does not say what the grid looks like.
  ASSERT_EQ(Run({"pages", "BAA.lesson", "-o", "plain"}).exit_status, 0);
  ASSERT_EQ(Run({"pages", "BAA.lesson", "--grid", "-o", "grid"}).exit_status, 0);
  EXPECT_NE(WholeFile(folder.path() / "plain" / "page-001.png"), WholeFile(folder.path() / "grid" / "page-001.png"));
}

TEST_F(ToolTest, WhereGivesTheCellLabelAndFieldsOfAPixel) {
  // Cells are 8 pixels square and counted from 1: 340 / 8 is 42, so column 43, and 120 / 8 is 15,
  // so row 16. The label's offset is 43 - 28 = 15, and the figure fields are 340 - 260 = 080 and
  // 340 - 310 = 030.
  BinaryRun run = Run({"where", "340", "120"});
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(run.standard_output,
            "pixel (340,120) is in the cell [16,43]: row 16, column 43 (x 336 to 343, y 120 to 127)\n"
            "a label from that cell: row 16, column offset 15 (column - 28), or @label [16,43] |TEXT\n"
            "figure fields: x 080 (x - 260), 030 as a grid's right edge (x - 310), y 120\n");
  // 300 - 310 is below zero: the field keeps its three characters, with the minus sign in place of
  // the first digit.
  run = Run({"where", "300", "7"});
  EXPECT_NE(run.standard_output.find("x 040 (x - 260), -10 as a grid's right edge"), std::string::npos)
      << run.standard_output;
  // Too few numbers, then the first x and the first y past the 640 by 200 canvas, then a number
  // that is not whole.
  for (const std::vector<std::string>& wrong : std::vector<std::vector<std::string>>{
           {"where"}, {"where", "1"}, {"where", "640", "0"}, {"where", "0", "200"}, {"where", "1.5", "2"}}) {
    EXPECT_EQ(Run(wrong).exit_status, 2) << wrong.size();
  }
}

TEST_F(ToolTest, ALessonFileThatLooksLikeTextIsStillALessonFile) {
  BinaryRun run;
  // A lesson file whose text holds line ends is still a lesson file.
  folder.Write("BAA", LessonBytes({"ONE\nTWO", "# NOT A COMMENT", ":ET"}));
  // BAA has no .lesson ending, and neither the line end nor the # in its text may make the tool
  // take it for a source. The line end is reported as code 10 in record 1, so the file was read by
  // records.
  run = Run({"check", "BAA"});
  EXPECT_EQ(run.standard_output.find("lesson source"), std::string::npos) << run.standard_output;
  EXPECT_NE(run.standard_output.find("BAA:1: text holds the code 10"), std::string::npos) << run.standard_output;
}

TEST_F(ToolTest, UsageErrorsExitWithTwo) {
  folder.Write("BAA", LessonBytes({":ET"}));
  // The cases are a missing or unknown command, a missing option or operand, an operand too many,
  // a file that is not there, and a key with an unknown name. A good file beside a missing one
  // does not save the check.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"compile", "BAA"},
      {"build", "BAA"},
      {"build", "-o", "X"},
      {"build", "missing.src", "-o", "X"},
      {"dump"},
      {"dump", "BAA", "BAA"},
      {"dump", "missing"},
      {"check"},
      {"check", "BAA", "missing"},
      {"pages", "BAA"},
      {"pages", "missing", "-o", "out"},
      {"pages", "BAA", "-o", "out", "--keys=<Nothing>"},
  };
  for (const auto& arguments : cases) {
    const BinaryRun run = Run(arguments);
    std::string shown;
    for (const std::string& word : arguments) shown += word + " ";
    EXPECT_EQ(run.exit_status, 2) << shown;
    // Usage errors start with the tool's name, while an error in a source starts with the source's
    // name and line.
    EXPECT_TRUE(run.standard_error.starts_with("tessalum-lesson: ")) << shown << run.standard_error;
  }
  // Two of the cases name out as their folder. In the last one the lesson can be read, so the key
  // names must be checked before anything is written.
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "out"));
}

// Help that was asked for is no error: it goes to standard output with status 0. Only the key
// parts of the text are looked for, so its wording can change freely.
TEST_F(ToolTest, HelpDescribesTheSourceFormat) {
  const BinaryRun run = Run({"--help"});
  EXPECT_EQ(run.exit_status, 0);
  for (const char* part :
       {"|TEXT", ":COMMAND", "#...", "~BYTES", "\\xNN", "SOURCE:LINE: message", "FILE:RECORD: message"}) {
    EXPECT_NE(run.standard_output.find(part), std::string::npos) << part;
  }
}

}  // namespace
}  // namespace tessalum::authoring
