// The sample course as the build makes it: every lesson passes the check and
// plays to its end through the headless front-end with every question
// answered correctly.
#include <gtest/gtest.h>

#include "authoring/lesson_check.h"
#include "authoring/readable_writer.h"
#include "authoring/source_reader.h"
#include "authoring/source_writer.h"
#include "lesson/record.h"
#include "tests/authoring/course_lessons.h"
#include "tests/support/run_binary.h"
#include "tests/support/scenario.h"

namespace tessalum::authoring {
namespace {

using ::tessalum::testing::Scenario;
using namespace ::tessalum::authoring::testing;

// The keys of a student who reads forward and answers every question right:
// the space bar at each pause, the letter and the space bar at each answer,
// the space bar at the end.
std::string KeysThroughLesson(const std::vector<std::string>& records) {
  std::string keys;
  for (const std::string& record : records) {
    const std::string_view tag = FieldText(record, field::kTag);
    if (tag == tag::kAnswer) keys += " " + std::string(FieldText(record, field::kAnswerLetter));
    if (tag == tag::kPause || tag == tag::kAnswer || tag == tag::kEnd) keys += " <Space>";
    if (tag == tag::kEnd) break;
  }
  return keys;
}

int QuestionsIn(const std::vector<std::string>& records) {
  int questions = 0;
  for (const std::string& record : records) questions += IsQuestionRecord(record);
  return questions;
}

struct CourseLesson {
  std::string name;
  std::string menu_keys;
  std::string detail_title;  // row 3 of the detail page it returns to
};

const CourseLesson kLessons[] = {
    {"AA", "A A", "SYSTEM USER'S GUIDE"},
    {"AB", "A B", "SYSTEM USER'S GUIDE"},
    {"BAA", "B A", "Algebra"},
    {"BBB", "B B", "Algebra"},
    {"BCC", "B C", "Algebra"},
};

TEST(CourseTest, EveryLessonPassesTheCheck) {
  for (const CourseLesson& lesson : kLessons) {
    const std::string bytes = ReadLesson(lesson.name);
    ASSERT_FALSE(bytes.empty()) << lesson.name << " was not built into " << kCourse;
    for (const Finding& finding : CheckLesson(bytes)) {
      ADD_FAILURE() << lesson.name << ":" << finding.record_no << ": " << finding.message;
    }
  }
}

// Every figure and label of the course is written in the author's forms, so
// the readable dump leaves no raw figure record, and builds back byte for byte.
TEST(CourseTest, EveryLessonDumpsInTheAuthorsFormsAndBuildsBack) {
  for (const CourseLesson& lesson : kLessons) {
    const std::string bytes = ReadLesson(lesson.name);
    const std::string source = DumpSource(bytes, AppendReadableSourceLine);
    const CompiledLesson rebuilt = CompileSource(source);
    ASSERT_TRUE(rebuilt.errors.empty()) << lesson.name << ": " << rebuilt.errors[0].message;
    EXPECT_EQ(rebuilt.bytes, bytes) << lesson.name;
    for (const std::string_view raw : {"\n:SP", "\n:SC", "\n:SG", "\n:SH"}) {
      EXPECT_EQ(source.find(raw), std::string::npos) << lesson.name << " keeps a raw " << raw.substr(1);
    }
  }
}

// Copies the built course into the scenario's folder and plays one lesson
// from the menu.
void PlayFromMenu(Scenario& scenario, const CourseLesson& lesson, const std::string& keys_after) {
  for (const CourseLesson& each : kLessons) {
    std::filesystem::copy_file(kCourse / each.name, scenario.folder().path() / each.name);
  }
  scenario.Run(lesson.menu_keys + keys_after);
}

TEST(CourseTest, EveryLessonPlaysToItsEndWithEveryAnswerRight) {
  for (const CourseLesson& lesson : kLessons) {
    if (lesson.name == "BCC") continue;  // its end leads to the score; see below
    const std::vector<std::string> records = Records(ReadLesson(lesson.name));
    Scenario scenario;
    PlayFromMenu(scenario, lesson, KeysThroughLesson(records));
    EXPECT_EQ(scenario.end().exit_status, 0) << lesson.name << ": " << scenario.end().report;
    EXPECT_EQ(scenario.bells(), 0) << lesson.name << ": no key was refused";
    EXPECT_EQ(FieldText(scenario.lesson().state().LessonRecord, field::kTag), tag::kEnd) << lesson.name;
    EXPECT_EQ(scenario.lesson().state().QuestionNo, QuestionsIn(records)) << lesson.name;
    EXPECT_EQ(scenario.lesson().state().ScoreTable[0].counts[kCorrect], QuestionsIn(records)) << lesson.name;
    EXPECT_NE(scenario.Row(3).find(lesson.detail_title), std::string::npos)
        << lesson.name << " returns to its detail page: " << scenario.Row(3);
  }
}

TEST(CourseTest, TheExercisesEndWithEveryAnswerCorrectInTheScore) {
  const CourseLesson& exercises = kLessons[4];
  const std::vector<std::string> records = Records(ReadLesson(exercises.name));
  const int questions = QuestionsIn(records);
  Scenario scenario;
  PlayFromMenu(scenario, exercises, KeysThroughLesson(records));
  EXPECT_EQ(scenario.end().exit_status, 0) << scenario.end().report;
  EXPECT_EQ(scenario.bells(), 0);
  EXPECT_EQ(Trimmed(scenario.Row(7)), "NUMBER CORRECT    =  " + std::to_string(questions));
  EXPECT_EQ(Trimmed(scenario.Row(9)), "NUMBER INCORRECT  = 0");
  EXPECT_EQ(Trimmed(scenario.Row(11)), "NUMBER UNANSWERED =  0");
}

// The sample course comes with a stand-in for its main program, so that a
// quit is seen to hand over; a copy of the course without it shows the
// failure screen.
TEST(CourseTest, QuittingHandsOverToTheStandInForTheMainProgram) {
  const auto run = ::tessalum::testing::RunTessalum({"--headless", "--keys=Q Y <Space>"}, kCourse);
  EXPECT_EQ(run.exit_status, 0) << run.standard_error;
  EXPECT_NE(run.standard_output.find("insert the disk and press any key"), std::string::npos);
  EXPECT_NE(run.standard_output.find("VAQ: this program stands in for the course's main program"), std::string::npos)
      << run.standard_output;
  EXPECT_EQ(run.standard_output.find("PROGRAM DISK NOT FOUND"), std::string::npos);

  ::tessalum::testing::TemporaryFolder without_main_program;
  for (const CourseLesson& lesson : kLessons) {
    std::filesystem::copy_file(kCourse / lesson.name, without_main_program.path() / lesson.name);
  }
  const auto failed =
      ::tessalum::testing::RunTessalum({"--headless", "--keys=Q Y <Space>"}, without_main_program.path());
  EXPECT_NE(failed.standard_output.find("PROGRAM DISK NOT FOUND"), std::string::npos) << failed.standard_output;
}

// Each exercise question: section 0, five choices A to E, an answer among them.
TEST(CourseTest, TheExercisesHoldAtLeastFortyQuestionsWithFiveChoices) {
  const std::vector<std::string> records = Records(ReadLesson("BCC"));
  int questions = 0;
  std::string choices;  // the letters of the choice lines of the current question
  for (const std::string& record : records) {
    if (IsQuestionRecord(record)) {
      ++questions;
      choices.clear();
      EXPECT_EQ(FieldWhole(record, field::kSection), 0) << "question " << questions;
    } else if (!IsCommandRecord(record)) {
      const std::string line = Trimmed(record);
      if (line.size() >= 2 && line[0] >= 'A' && line[0] <= 'E' && line[1] == '.') choices.push_back(line[0]);
    } else if (FieldText(record, field::kTag) == tag::kAnswer) {
      EXPECT_EQ(choices, "ABCDE") << "question " << questions;
      EXPECT_NE(choices.find(FieldText(record, field::kAnswerLetter)), std::string::npos) << "question " << questions;
    }
  }
  EXPECT_GE(questions, 40);
}

}  // namespace
}  // namespace tessalum::authoring
