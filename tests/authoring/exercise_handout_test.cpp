// The exercises on paper: the teacher's answer key holds every exercise of
// the sample course with its key and its worked solution, the students'
// copy none of either; a tiny lesson shows the page's parts.
#include "authoring/exercise_handout.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "authoring/html_text.h"
#include "authoring/lesson_screens.h"
#include "lesson/record.h"
#include "tests/authoring/course_lessons.h"
#include "tests/support/run_binary.h"

namespace tessalum::authoring {
namespace {

using ::tessalum::testing::WholeFile;
using namespace ::tessalum::authoring::testing;

// Checks the handout against a second reading of the same course. The fixture compiles the source
// and takes the exercises from it, while the question screens and the expected keys come from the
// built lesson, which is played and read record by record. Html joins exercises and screens, which
// must be in the same order, into one copy of the page, and Sections cuts that page up again so
// that a test can look at one exercise. The last tests use a tiny source and hand-drawn screens,
// so they do not depend on the course.
std::vector<Screen> QuestionScreens(const std::filesystem::path& lesson) {
  std::vector<Screen> screens;
  // The loop binds to a member of the returned temporary, which keeps the whole result alive until
  // the loop ends.
  for (const PageShot& shot : PlayForScreens(lesson, {}).shots) {
    if (shot.prompt == "question") screens.push_back(shot.screen);
  }
  return screens;
}

// The blocks of a handout, by exercise number.
std::map<int, std::string> Sections(const std::string& html) {
  std::map<int, std::string> sections;
  const std::string open = "<section id=\"exercise-";
  for (std::size_t at = html.find(open); at != std::string::npos; at = html.find(open, at + 1)) {
    const std::size_t end = html.find("</section>", at);
    // stoi stops at the quote after the digits, so the id "exercise-12" gives 12. A repeated
    // number overwrites the earlier block, and the tests notice it as a map that is too small.
    sections[std::stoi(html.substr(at + open.size()))] = html.substr(at, end - at);
  }
  return sections;
}

// What the built exercises lesson says of each question, read from its own
// records: the answer letter and whether its page draws a figure.
struct Built {
  // Zero means that no answer record has been met yet, which is how BuiltQuestions knows that a
  // question is still open.
  char key = 0;
  bool draws = false;
};
// Each question record opens an entry, and the records up to its answer fill it in.
std::vector<Built> BuiltQuestions() {
  std::vector<Built> questions;
  for (const std::string& record : Records(ReadLesson("BCC"))) {
    const std::string_view tag = FieldText(record, field::kTag);
    if (IsQuestionRecord(record)) questions.push_back({});
    // Skips what comes before the first question and, once a key is set, everything up to the next
    // question. A figure drawn after the answer therefore does not count as the question's own.
    if (questions.empty() || questions.back().key != 0) continue;
    if (tag == tag::kAnswer) questions.back().key = FieldText(record, field::kAnswerLetter)[0];
    if (tag == tag::kPolyline || tag == tag::kCircle || tag == tag::kLabel) questions.back().draws = true;
  }
  return questions;
}

// Members are initialised in the order they are declared, so source must stay above exercises,
// which is read from it. A fresh fixture is made for each test, so each one compiles and plays the
// lesson again.
class SampleHandoutTest : public ::testing::Test {
 protected:
  CompiledLesson source = CompileSource(WholeFile(kCourseSources / "BCC.lesson"));
  std::vector<HandoutExercise> exercises = HandoutExercises(source);
  std::vector<Screen> screens = QuestionScreens(kCourse / "BCC");
  std::vector<Built> built = BuiltQuestions();

  std::string Html(HandoutCopy copy) const { return HandoutHtml(exercises, screens, LessonTitle(source), copy); }
};

TEST_F(SampleHandoutTest, TheTeachersKeyHoldsEveryExerciseWithItsKeyAndWorkedSolution) {
  ASSERT_TRUE(source.errors.empty()) << source.errors[0].line << ": " << source.errors[0].message;
  // The sizes are asserted before the loop because it indexes built by exercise number: exercise 7
  // is compared with built[6].
  ASSERT_EQ(exercises.size(), built.size());
  ASSERT_EQ(screens.size(), built.size());
  const std::map<int, std::string> sections = Sections(Html(HandoutCopy::kTeachers));
  ASSERT_EQ(sections.size(), built.size());
  int figures = 0;
  for (const HandoutExercise& exercise : exercises) {
    const std::string& section = sections.at(exercise.number);
    const Built& question = built[static_cast<std::size_t>(exercise.number - 1)];
    const std::string where = "exercise " + std::to_string(exercise.number);
    EXPECT_NE(section.find("<h2>" + HtmlEscaped(exercise.heading) + "</h2>"), std::string::npos) << where;
    EXPECT_EQ(exercise.choices.size(), 5u) << where;
    for (const std::string& choice : exercise.choices) {
      EXPECT_NE(section.find("<li>" + HtmlEscaped(choice) + "</li>"), std::string::npos) << where << ": " << choice;
    }
    // The "<" pins the end of the text, so the letter must be the last thing before the next tag.
    EXPECT_NE(section.find(std::string("Answer: ") + question.key + "<"), std::string::npos) << where;
    EXPECT_FALSE(exercise.solution.empty()) << where << " has no worked solution";
    for (const std::string& step : exercise.solution) {
      EXPECT_NE(section.find("<li>" + HtmlEscaped(step) + "</li>"), std::string::npos) << where << ": " << step;
    }
    // Four of the five choices are wrong. The notes are keyed by letter, so two notes for one
    // letter could not pass as two.
    EXPECT_EQ(exercise.mistakes.size(), 4u) << where;
    const bool pictured = section.find("<img src=\"data:image/png;base64,") != std::string::npos;
    EXPECT_EQ(pictured, question.draws) << where;
    figures += pictured;
  }
  // Without a minimum, the comparison above would also hold if no figure were recognised on either
  // side.
  EXPECT_GE(figures, 3) << "the grid, the triangle and the circle";
}

TEST_F(SampleHandoutTest, TheStudentsCopyHoldsEveryExerciseButNoKeyAndNoSolution) {
  const std::string html = Html(HandoutCopy::kStudents);
  const std::map<int, std::string> sections = Sections(html);
  ASSERT_EQ(sections.size(), built.size());
  for (const HandoutExercise& exercise : exercises) {
    const std::string& section = sections.at(exercise.number);
    EXPECT_NE(section.find(HtmlEscaped(exercise.heading)), std::string::npos);
    for (const std::string& choice : exercise.choices) EXPECT_NE(section.find(HtmlEscaped(choice)), std::string::npos);
    // The whole page is searched, not just the exercise's own section, so a step that turns up
    // anywhere fails. That includes a step whose text is also part of a stem or a choice: a step
    // "X = 5" would be found in "A. X = 5".
    for (const std::string& step : exercise.solution) {
      EXPECT_EQ(html.find(HtmlEscaped(step)), std::string::npos) << "exercise " << exercise.number << ": " << step;
    }
    for (const auto& [letter, mistake] : exercise.mistakes) {
      EXPECT_EQ(html.find(HtmlEscaped(mistake)), std::string::npos)
          << "exercise " << exercise.number << ": " << mistake;
    }
  }
  for (const std::string_view key : {"Answer:", "Worked solution", "wrong choice", "answer key"}) {
    EXPECT_EQ(html.find(key), std::string::npos) << key;
  }
}

// The notes are the teacher's: the lesson file that students play (and that
// the site and the packages carry) is the source built without them.
TEST_F(SampleHandoutTest, TheLessonFileIsTheSourceWithoutTheTeachersNotes) {
  std::string without_notes;
  std::istringstream lines(WholeFile(kCourseSources / "BCC.lesson"));
  int notes = 0;
  for (std::string line; std::getline(lines, line);) {
    // A note counts only if its tag starts the line and a space follows it.
    const bool note = line.starts_with("@solution ") || line.starts_with("@mistake ");
    notes += note;
    // getline drops the line feed, so it is put back on each line that is kept.
    if (!note) without_notes += line + "\n";
  }
  EXPECT_GE(notes, static_cast<int>(5 * built.size())) << "a solution and four mistakes an exercise at least";
  // The bytes are compared with the built lesson, so a change to the source that alters its
  // records fails here until the lesson is built again.
  EXPECT_EQ(CompileSource(without_notes).bytes, ReadLesson("BCC"));
}

// Two questions: the first with a figure, a table in its stem, a solution of
// two lines with characters that HTML reads as markup, and a mistake; the
// second with none of them.
constexpr std::string_view kTwoQuestions =
    "|EXERCISES\n"
    ":RA\n"
    ":Q00\n"
    "|1. (TABLES)\n"
    "|   X    1    2\n"
    "|   Y   10   20\n"
    "|\n"
    "|   A. Y < X & X > 0\n"
    "|   B. Y = 10X\n"
    "|   C. 3\n"
    "|   D. 4\n"
    "|   E. 5\n"
    "@line (400,40) (500,100)\n"
    ":RCB\n"
    "@solution THE SLOPE IS 10 & THE LINE GOES THROUGH 0 <\n"
    "@solution   SO Y = 10X.\n"
    "@mistake A reads \"<\" for \"=\"\n"
    ":Q00\n"
    "|2. (NONE)\n"
    "|   WHICH?\n"
    "|   A. 1\n"
    ":RCA\n"
    ":ET\n";

TEST(ExerciseHandoutTest, EachPartOfAnExerciseIsReadFromItsSourceAndEscaped) {
  const CompiledLesson lesson = CompileSource(kTwoQuestions);
  ASSERT_TRUE(lesson.errors.empty()) << lesson.errors[0].line << ": " << lesson.errors[0].message;
  const std::vector<HandoutExercise> exercises = HandoutExercises(lesson);
  ASSERT_EQ(exercises.size(), 2u);
  const HandoutExercise& first = exercises[0];
  EXPECT_EQ(first.heading, "1. (TABLES)");
  // The indent in front of the stem is dropped but the spaces inside a line stay, or the table's
  // numbers would no longer stand under each other. The blank line before the choices is not part
  // of the stem.
  EXPECT_EQ(first.stem, (std::vector<std::string>{"X    1    2", "Y   10   20"})) << "the table keeps its columns";
  EXPECT_EQ(first.choices, (std::vector<std::string>{"A. Y < X & X > 0", "B. Y = 10X", "C. 3", "D. 4", "E. 5"}));
  EXPECT_EQ(first.key, 'B');
  EXPECT_TRUE(first.has_figure);
  EXPECT_EQ(first.solution, (std::vector<std::string>{"THE SLOPE IS 10 & THE LINE GOES THROUGH 0 <", "SO Y = 10X."}));
  EXPECT_EQ(first.mistakes, (std::map<char, std::string>{{'A', "reads \"<\" for \"=\""}}));
  EXPECT_FALSE(exercises[1].has_figure);
  EXPECT_TRUE(exercises[1].solution.empty());
  EXPECT_EQ(LessonTitle(lesson), "EXERCISES");

  // The screen is drawn by hand with the end points of the source's @line, and the second exercise
  // gets an empty screen, so only the first section may hold a picture.
  Screen drawn;
  drawn.DrawLine(400, 40, 500, 100);
  const std::string html = HandoutHtml(exercises, {drawn, Screen{}}, "EXERCISES", HandoutCopy::kTeachers);
  const std::map<int, std::string> sections = Sections(html);
  EXPECT_NE(sections.at(1).find("<li>A. Y &lt; X &amp; X &gt; 0</li>"), std::string::npos) << sections.at(1);
  EXPECT_NE(sections.at(1).find("<li>THE SLOPE IS 10 &amp; THE LINE GOES THROUGH 0 &lt;</li>"), std::string::npos);
  EXPECT_NE(sections.at(1).find("A: reads &quot;&lt;&quot; for &quot;=&quot;"), std::string::npos);
  // The expected picture goes through the same cutting and encoding steps, so this shows that the
  // right screen reached the right section. The pixels themselves are checked in the next test.
  EXPECT_NE(sections.at(1).find("data:image/png;base64," + Base64(*EncodePng(FigurePicture(drawn))) + "\""),
            std::string::npos);
  EXPECT_EQ(sections.at(2).find("<img"), std::string::npos);
  EXPECT_EQ(sections.at(2).find("Worked solution"), std::string::npos) << "none to show";
  EXPECT_NE(sections.at(2).find("Answer: A"), std::string::npos);
  EXPECT_NE(html.find("<title>EXERCISES: the teacher's answer key</title>"), std::string::npos);
}

// The figure is cut from the right half of the student's display, black on
// white; what the text half holds is not part of it.
TEST(ExerciseHandoutTest, AFiguresPictureIsWhatIsDrawnRightOfTheTextBlackOnWhite) {
  EXPECT_EQ(FigurePicture(Screen{}).width, 0) << "nothing drawn";
  Screen left_only;
  left_only.DrawLine(10, 10, 300, 100);
  EXPECT_EQ(FigurePicture(left_only).width, 0) << "the text half is not a figure";

  Screen drawn;
  drawn.DrawLine(400, 40, 500, 40);
  const GreyImage picture = FigurePicture(drawn);
  // 100 canvas pixels are 200 display pixels, with a margin each side.
  EXPECT_GT(picture.width, 200);
  // The upper bounds show that the picture is cut to the drawing: 259 pixels would leave fewer
  // than 30 for each margin, and a level line needs little height.
  EXPECT_LT(picture.width, 260);
  EXPECT_LT(picture.height, 60);
  int dark = 0, light = 0;
  // Both branches name an int variable, so the chosen counter itself is increased. Only a value of
  // 0 counts as dark.
  for (const std::uint8_t pixel : picture.pixels) (pixel == 0 ? dark : light) += 1;
  EXPECT_GT(dark, 200);
  EXPECT_GT(light, dark) << "white paper, black lines";
}

}  // namespace
}  // namespace tessalum::authoring
