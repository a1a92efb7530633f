// `tessalum --results=FILE --name=TEXT` as a student's runs use it: the file
// written at the exercises' summary with every answer in order, the counts
// and the lesson files' digest; a play resumed from --progress keeps the
// answers of the earlier run; a file that is not a results file is left as
// it is.
#include <gtest/gtest.h>

#include "shell/progress.h"
#include "shell/results.h"
#include "tests/authoring/course_lessons.h"
#include "tests/support/run_binary.h"

namespace tessalum {
namespace {

using authoring::testing::ExerciseKey;
using authoring::testing::ExerciseKeys;
using testing::BinaryRun;
using testing::TemporaryFolder;

// Plays the headless binary on a copied five-file course with scripted keys, then reads the
// results file back and compares it with the answers that were typed. SetUp fills the course
// folder before each test, Play runs the program from a separate start folder, and Written parses
// what the run left there. The expected values come from the exercise key, so the checks hold for
// any key of three or more questions.
class ResultsRunTest : public ::testing::Test {
 protected:
  TemporaryFolder start;
  TemporaryFolder course;
  // Built from start, so it must be declared after it. The tests pass the relative name
  // ann.results, which is this path because Play starts the program in that folder.
  std::filesystem::path results = start.path() / "ann.results";
  std::string key = ExerciseKey();

  void SetUp() override {
    for (const char* lesson : {"AA", "AB", "BAA", "BBB", "BCC"}) {
      std::filesystem::copy(std::filesystem::path(TESSALUM_COURSE_DIR) / lesson, course.path());
    }
    // Tests index the first three questions directly; a fatal failure here keeps the test body
    // from running.
    ASSERT_GE(key.size(), 3u);
  }

  BinaryRun Play(const std::string& keys, std::vector<std::string> options) {
    // The common options go in front of the caller's. The vector is a copy, so a caller can still
    // use its own list afterwards.
    options.insert(options.begin(), {"--headless", "--keys=" + keys, "--dir=" + course.path().string()});
    return testing::RunTessalum(options, start.path());
  }

  // A choice that the key does not make right.
  static char WrongFor(char right) { return right == 'A' ? 'B' : 'A'; }

  StudentResults Written() {
    std::string error;
    const std::optional<StudentResults> read = ReadResults(testing::WholeFile(results), error);
    // Not an ASSERT, which cannot be used in a function that returns a value. On failure the
    // caller gets empty results, and its own checks fail too.
    EXPECT_TRUE(read) << error << "\n" << testing::WholeFile(results);
    return read.value_or(StudentResults{});
  }
};

TEST_F(ResultsRunTest, TheSummaryWritesEveryAnswerInOrderWithTheCounts) {
  // Question 1 right, 2 wrong, 3 omitted, the rest right.
  std::string choices = key;
  choices[1] = WrongFor(key[1]);
  choices[2] = 'O';
  const BinaryRun run = Play(ExerciseKeys(choices), {"--results=ann.results", "--name=  Ann\tLee "});
  ASSERT_EQ(run.exit_status, 0) << run.standard_error;
  ASSERT_NE(run.standard_output.find("NUMBER CORRECT"), std::string::npos) << run.standard_output;

  const StudentResults written = Written();
  EXPECT_EQ(written.fingerprint, CourseFingerprint(course.path()));
  EXPECT_EQ(written.name, "Ann Lee");
  // The time varies by run, so only the shape is checked: YYYY-MM-DDThh:mm:ssZ has 20 characters,
  // with T at index 10.
  ASSERT_EQ(written.date.size(), 20u) << written.date;
  EXPECT_EQ(written.date[10], 'T');
  EXPECT_EQ(written.date.back(), 'Z');
  ASSERT_EQ(written.answers.size(), key.size() - 1);
  for (std::size_t i = 0; i < written.answers.size(); ++i) {
    // Entry 1 is question 2, but entry 2 is question 4, as question 3 left no entry.
    const std::size_t question = i < 2 ? i : i + 1;  // the omitted third is not answered
    EXPECT_EQ(written.answers[i].lesson, "BCC");
    EXPECT_EQ(written.answers[i].question_no, static_cast<int>(question + 1));
    EXPECT_EQ(written.answers[i].given, choices[question]);
    EXPECT_EQ(written.answers[i].correct, key[question]);
  }
  ASSERT_TRUE(written.score);
  // One wrong and one omitted: a key of 10 gives 8 correct, 1 incorrect, 1 unanswered and 9
  // entries.
  EXPECT_EQ(written.score->correct, static_cast<int>(key.size()) - 2);
  EXPECT_EQ(written.score->incorrect, 1);
  EXPECT_EQ(written.score->unanswered, 1);
  // Writing the parsed values again must give the same bytes, which catches text that the parser
  // accepts but drops.
  EXPECT_EQ(testing::WholeFile(results), ResultsText(written)) << "written as the format says, nothing more";
}

TEST_F(ResultsRunTest, AnswersOfAnEarlierRunOfTheSamePlayAreKept) {
  std::string choices(key.size(), ' ');
  for (std::size_t i = 0; i < key.size(); ++i) choices[i] = WrongFor(key[i]);
  const std::string keys = ExerciseKeys(choices);
  // The first run stops after the first two answers; the second goes on from there.
  const std::string first = "B C <Space> " + std::string(1, choices[0]) + " <Space> " + choices[1] + " <Space>";
  // This run has no --results, so its two answers can reach the second run only through the
  // progress file.
  ASSERT_EQ(Play(first, {"--progress=place"}).exit_status, 0);
  EXPECT_FALSE(std::filesystem::exists(results)) << "no summary, no results";
  // Skips the keys already played and the space after them; first must be an exact prefix of keys.
  const BinaryRun second = Play(keys.substr(first.size() + 1), {"--progress=place", "--results=ann.results"});
  ASSERT_EQ(second.exit_status, 0) << second.standard_error;
  const StudentResults written = Written();
  ASSERT_EQ(written.answers.size(), key.size());
  EXPECT_EQ(written.answers[0].given, choices[0]);
  EXPECT_EQ(written.answers[1].given, choices[1]);
  EXPECT_EQ(written.name, "") << "no --name";
  ASSERT_TRUE(written.score);
  EXPECT_EQ(written.score->incorrect, static_cast<int>(key.size()));
}

TEST_F(ResultsRunTest, AFileThatIsNotAResultsFileIsLeftAsItIs) {
  const std::string lesson = testing::WholeFile(course.path() / "BAA");
  start.Write("ann.results", lesson);
  const BinaryRun run = Play("B C", {"--results=ann.results"});
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_EQ(run.standard_output, "") << "nothing played";
  EXPECT_NE(run.standard_error.find("is not a results file; it is left as it is"), std::string::npos)
      << run.standard_error;
  EXPECT_EQ(testing::WholeFile(results), lesson);
}

TEST_F(ResultsRunTest, UsageErrorsAreReportedBeforeAnythingRuns) {
  // A name without a results file, an empty file name, and a folder as the file.
  for (const std::vector<std::string>& options :
       {std::vector<std::string>{"--name=Ann"}, std::vector<std::string>{"--results="},
        std::vector<std::string>{"--results=" + start.path().string()}}) {
    const BinaryRun run = Play("B C", options);
    EXPECT_EQ(run.exit_status, 2) << options[0];
    EXPECT_EQ(run.standard_output, "") << options[0];
  }
}

}  // namespace
}  // namespace tessalum
