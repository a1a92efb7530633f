// Notes of a lesson source: kept with the question they follow, left out of
// the lesson file, and refused where they say something wrong or stand where
// they belong to nothing.
#include "authoring/source_notes.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "authoring/source_reader.h"
#include "lesson/figure_descriptions.h"
#include "tests/authoring/source_error_cases.h"

namespace tessalum::authoring {
namespace {

using testing::ExpectEachGivesItsError;
using testing::SourceErrorCase;

constexpr std::string_view kTwoQuestions =
    ":Q00\n"  // 1
    "|1. WHAT IS 2 + 2?\n"
    ":RCB\n"
    "@mistake A  adds one too few \n"
    "# a comment and an empty line may stand between\n"  // 5
    "\n"
    "@mistake E\tmultiplies\n"
    ":Q00\n"
    "|2. WHAT IS 3 - 1?\n"
    ":RCC\n"  // 10
    "@mistake D no: see line 12\n"
    ":ET\n";

TEST(SourceNotesTest, ANoteIsKeptWithTheQuestionItFollowsAndLeftOutOfTheLessonFile) {
  const std::string source(kTwoQuestions);
  const CompiledLesson lesson = CompileSource(source);
  ASSERT_TRUE(lesson.errors.empty()) << lesson.errors[0].line << ": " << lesson.errors[0].message;

  std::string without_notes;
  for (std::size_t start = 0; start < source.size();) {
    const std::size_t end = source.find('\n', start) + 1;
    if (!source.substr(start).starts_with("@mistake")) without_notes += source.substr(start, end - start);
    start = end;
  }
  EXPECT_EQ(lesson.bytes, CompileSource(without_notes).bytes);
  EXPECT_EQ(lesson.origins.size(), 7u);

  struct Expected {
    int line;
    int question_no;
    char answer;
    int records_before;
    char choice;
    std::string text;
  };
  const Expected expected[] = {
      {4, 1, 'B', 3, 'A', "adds one too few"},
      {7, 1, 'B', 3, 'E', "multiplies"},
      {11, 2, 'C', 6, 'D', "no: see line 12"},
  };
  ASSERT_EQ(lesson.notes.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const SourceNote& note = lesson.notes[i];
    EXPECT_EQ(note.form, "mistake");
    EXPECT_EQ(note.line, expected[i].line);
    EXPECT_EQ(note.place.question_no, expected[i].question_no) << note.line;
    EXPECT_EQ(note.place.answer, expected[i].answer) << note.line;
    EXPECT_EQ(note.place.records_before, expected[i].records_before) << note.line;
    EXPECT_EQ(note.choice, expected[i].choice) << note.line;
    EXPECT_EQ(note.text, expected[i].text) << note.line;
  }
}

TEST(SourceNotesTest, AMistakeIsAWrongLetterOfTheQuestionItFollowsNamedOnce) {
  const std::string two(kTwoQuestions);
  const auto with_line_11 = [&two](std::string_view line) {
    std::string source = two;
    const std::size_t at = source.find("@mistake D no");
    return source.replace(at, source.find('\n', at) - at, line);
  };
  const SourceErrorCase cases[] = {
      // The key is no mistake.
      {with_line_11("@mistake C the answer"), 11, "C is the answer of question 2"},
      // A letter once per question, though each question has its own A.
      {with_line_11("@mistake A adds"), 0, ""},
      {with_line_11("@mistake D adds\n@mistake D again"), 12,
       "@mistake D of question 2 is written already, at line 11"},
      {with_line_11("@mistake F far off"), 11, "LETTER is a choice, A to E, not 'F'"},
      {with_line_11("@mistake d lower case"), 11, "not 'd'"},
      {with_line_11("@mistake DE two letters"), 11, "not 'DE'"},
      {with_line_11("@mistake"), 11, "not ''"},
      {with_line_11("@mistake D   "), 11, "@mistake LETTER TEXT: the text is missing"},
      // Outside a question: before the first, before its answer record, and past another record.
      {"@mistake A first\n:Q00\n:RCB\n:ET\n", 1, "belongs to a question"},
      {":Q00\n@mistake A early\n:RCB\n:ET\n", 2, "write it after the question's answer record (:RCx)"},
      {":Q00\n:RCB\n|SOLUTION\n@mistake A late\n:ET\n", 4, "before any other record"},
      {":Q00\n:RCB\n@line (300,40) (380,40)\n@mistake A late\n:ET\n", 4, "belongs to a question"},
      // An answer record with no question is the check's to report; no note follows it.
      {":RCB\n@mistake A orphan\n:ET\n", 2, "belongs to a question"},
  };
  for (const SourceErrorCase& c : cases) {
    if (c.line == 0) {
      EXPECT_TRUE(CompileSource(c.source).errors.empty()) << c.source;
    } else {
      ExpectEachGivesItsError(std::span(&c, 1));
    }
  }
}

TEST(SourceNotesTest, AnUnknownFormNamesTheNotesAmongTheForms) {
  const CompiledLesson lesson = CompileSource(":Q00\n:RCB\n@mistakes A plural\n");
  ASSERT_EQ(lesson.errors.size(), 1u);
  EXPECT_EQ(lesson.errors[0].line, 3);
  EXPECT_NE(lesson.errors[0].message.find("or a note (@mistake, @solution, @describe)"), std::string::npos)
      << lesson.errors[0].message;
}

// A worked solution is several lines, kept in order with the question they
// follow, beside its mistakes, and out of the lesson file; it names no
// letter, so a line may begin with one.
TEST(SourceNotesTest, ASolutionsLinesAreKeptInOrderWithTheQuestionTheyFollow) {
  const std::string source =
      ":Q00\n|1. WHAT IS 2 + 2?\n:RCB\n"
      "@solution A SUM OF TWO 2S\n@mistake A adds one too few\n@solution   IS 4.  \n"
      ":Q00\n:RCC\n@solution C: 3 - 1 = 2\n:ET\n";
  const CompiledLesson lesson = CompileSource(source);
  ASSERT_TRUE(lesson.errors.empty()) << lesson.errors[0].line << ": " << lesson.errors[0].message;
  EXPECT_EQ(lesson.bytes, CompileSource(":Q00\n|1. WHAT IS 2 + 2?\n:RCB\n:Q00\n:RCC\n:ET\n").bytes);
  std::vector<std::pair<int, std::string>> solutions;
  for (const SourceNote& note : lesson.notes) {
    if (note.form != "solution") continue;
    EXPECT_EQ(note.choice, 0) << note.line;
    solutions.emplace_back(note.place.question_no, note.text);
  }
  const std::vector<std::pair<int, std::string>> expected = {{1, "A SUM OF TWO 2S"}, {1, "IS 4."}, {2, "C: 3 - 1 = 2"}};
  EXPECT_EQ(solutions, expected);

  const SourceErrorCase cases[] = {
      {"@solution FIRST\n:Q00\n:RCB\n:ET\n", 1, "belongs to a question"},
      {":Q00\n:RCB\n|A PAGE\n@solution LATE\n:ET\n", 4, "before any other record"},
      {":Q00\n:RCB\n@solution\n:ET\n", 3, "@solution TEXT: the text is missing"},
  };
  ExpectEachGivesItsError(cases);
}

// A description stands anywhere, inside a question or not, and is kept by
// the record that follows it: the one the player reads on the figure's page.
TEST(SourceNotesTest, ADescriptionIsKeptByTheRecordThatFollowsIt) {
  const std::string source =
      "|A PAGE\n"  // record 1
      "@describe   A LINE FROM LEFT TO RIGHT.  \n"
      "@line (300,40) (380,40)\n"  // record 2
      ":RA\n"
      ":Q00\n|1. WHICH SIDE?\n"  // records 4, 5
      "@describe A TRIANGLE; 3 IS ITS BASE.\n"
      "@label [2,50] |3\n"  // record 6
      ":RCB\n:ET\n";
  const CompiledLesson lesson = CompileSource(source);
  ASSERT_TRUE(lesson.errors.empty()) << lesson.errors[0].line << ": " << lesson.errors[0].message;
  EXPECT_EQ(lesson.bytes, CompileSource("|A PAGE\n@line (300,40) (380,40)\n:RA\n:Q00\n|1. WHICH SIDE?\n"
                                        "@label [2,50] |3\n:RCB\n:ET\n")
                              .bytes);
  const FigureDescriptions expected = {{2, "A LINE FROM LEFT TO RIGHT."}, {6, "A TRIANGLE; 3 IS ITS BASE."}};
  EXPECT_EQ(FigureDescriptionsOf(lesson.notes), expected);

  const SourceErrorCase cases[] = {
      {"|A PAGE\n@describe\n:RA\n:ET\n", 2, "@describe TEXT: the text is missing"},
      {"|A PAGE\n@describe \t \n:RA\n:ET\n", 2, "@describe TEXT: the text is missing"},
  };
  ExpectEachGivesItsError(cases);
}

// The file beside the lesson is read back as it was written; lines that
// are not a record number, a blank and a text are left out.
TEST(SourceNotesTest, TheDescriptionsFileReadsBackWhatWasWritten) {
  const FigureDescriptions descriptions = {{2, "A LINE."}, {40, "A CIRCLE: P AND Q, 2X°."}};
  EXPECT_EQ(FigureDescriptionsText(descriptions), "2 A LINE.\n40 A CIRCLE: P AND Q, 2X°.\n");
  EXPECT_EQ(ParseFigureDescriptions(FigureDescriptionsText(descriptions)), descriptions);
  const FigureDescriptions kept = {{7, "KEPT"}, {8, "CR LEFT OUT"}};
  EXPECT_EQ(ParseFigureDescriptions("0 ZERO\n-3 NEGATIVE\nX NO NUMBER\n5\n6 \n9NO BLANK\n7 KEPT\n8 CR LEFT OUT\r\n"),
            kept);
}

}  // namespace
}  // namespace tessalum::authoring
