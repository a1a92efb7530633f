// The exercises' notes for teachers: every wrong choice of every question of
// BCC names the mistake it shows, so that the class report can name it.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "authoring/source_reader.h"
#include "lesson/question_book.h"
#include "lesson/record.h"
#include "tests/authoring/course_lessons.h"
#include "tests/support/run_binary.h"

namespace tessalum::authoring {
namespace {

using ::tessalum::testing::WholeFile;
using namespace ::tessalum::authoring::testing;

TEST(CourseMistakesTest, EveryWrongLetterOfEveryExerciseNamesItsMistake) {
  const CompiledLesson lesson = CompileSource(WholeFile(kCourseSources / "BCC.lesson"));
  ASSERT_TRUE(lesson.errors.empty()) << lesson.errors[0].line << ": " << lesson.errors[0].message;
  std::vector<char> answers;  // of each question, from the lesson file's own records
  for (const std::string& record : Records(lesson.bytes)) {
    if (FieldText(record, field::kTag) == tag::kAnswer) answers.push_back(FieldText(record, field::kAnswerLetter)[0]);
  }
  ASSERT_GE(answers.size(), 41u);
  std::map<int, std::set<char>> named;
  for (const SourceNote& note : lesson.notes) {
    if (note.form != "mistake") continue;
    named[note.place.question_no].insert(note.choice);
  }
  for (std::size_t q = 1; q <= answers.size(); ++q) {
    std::set<char> wrong;
    for (char letter = kFirstAnswerLetter; letter <= kLastAnswerLetter; ++letter) {
      if (letter != answers[q - 1]) wrong.insert(letter);
    }
    EXPECT_EQ(named[static_cast<int>(q)], wrong) << "question " << q << " (answer " << answers[q - 1] << ")";
  }
  EXPECT_EQ(named.size(), answers.size()) << "a mistake follows no question of the lesson";
}

}  // namespace
}  // namespace tessalum::authoring
