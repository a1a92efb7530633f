// The results text: written and read back the same, refused with a reason
// when damaged, and one play of the exercises kept by the recorder.
#include "shell/results.h"

#include <gtest/gtest.h>

namespace tessalum {
namespace {

constexpr std::string_view kWhole =
    "tessalum results 1\n"
    "course 0123456789abcdef\n"
    "name Ann Lee\n"
    "date 2027-01-02T09:30:00Z\n"
    "answer BCC 1 A A\n"
    "answer BCC 3 C B\n"
    "score 1 1 1\n";

TEST(ResultsTest, AResultsTextReadsBackToTheSameText) {
  std::string error;
  const std::optional<StudentResults> read = ReadResults(kWhole, error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(read->fingerprint, "0123456789abcdef");
  EXPECT_EQ(read->name, "Ann Lee");
  EXPECT_EQ(read->date, "2027-01-02T09:30:00Z");
  ASSERT_EQ(read->answers.size(), 2u);
  EXPECT_EQ(read->answers[1].question_no, 3);
  EXPECT_EQ(read->answers[1].given, 'C');
  EXPECT_EQ(read->answers[1].correct, 'B');
  EXPECT_FALSE(read->answers[1].right);
  ASSERT_TRUE(read->score);
  EXPECT_EQ(read->score->unanswered, 1);
  EXPECT_EQ(ResultsText(*read), kWhole);

  std::string crlf;
  // Turns each line end into a carriage return and a newline and leaves the other characters
  // alone.
  for (const char c : kWhole) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  EXPECT_TRUE(ReadResults(crlf, error)) << "a file that passed through another system's editor: " << error;
}

TEST(ResultsTest, ADamagedTextIsRefusedWithWhy) {
  // Changes the first place where `line` occurs. It must occur in kWhole: otherwise find gives
  // npos and replace throws std::out_of_range.
  const auto replaced = [](std::string_view line, std::string_view by) {
    std::string text(kWhole);
    return text.replace(text.find(line), line.size(), by);
  };
  const std::pair<std::string, std::string> cases[] = {
      {"", "it is empty"},
      {"tessalum progress 1 0123456789abcdef BC\n", "it is not a results file"},
      {std::string(kWhole.substr(0, kWhole.size() - 1)), "it is cut short"},
      {replaced("course 0123456789abcdef\n", ""), "does not say which lesson files"},
      {replaced("0123456789abcdef", "0123456789ABCDEF"), "line 2 is damaged"},
      {replaced("answer BCC 1 A A", "answer BCC 1 A"), "line 5 is damaged"},
      {replaced("answer BCC 1 A A", "answer BCC 0 A A"), "line 5 is damaged"},
      {replaced("answer BCC 1 A A", "answer BCC 46 A A"), "line 5 is damaged"},
      {replaced("answer BCC 1 A A", "answer BCC 1 AB A"), "line 5 is damaged"},
      {replaced("score 1 1 1", "score 1 -1 1"), "line 7 is damaged"},
      {std::string(kWhole) + "answer BCC 4 A A\n", "line 8 follows the score"},
      {replaced("date 2027", "date 2027\ndate 2028"), "line 5 is damaged"},
  };
  for (const auto& [text, why] : cases) {
    // Fresh for each case, so that a reason left by an earlier text cannot satisfy a later one.
    std::string error;
    EXPECT_FALSE(ReadResults(text, error)) << text;
    EXPECT_NE(error.find(why), std::string::npos) << text << " gave: " << error;
  }
}

TEST(ResultsTest, ANameKeepsNoControlCharacterAndNoBlanksAtItsEnds) {
  // The newline between the words becomes a blank, while the blanks and the tab at the ends go.
  EXPECT_EQ(ResultsName("  Ann\nLee\t"), "Ann Lee");
  EXPECT_EQ(ResultsName("Zoë"), "Zoë");
  EXPECT_EQ(ResultsName("\x1b[31m"), "[31m");
  StudentResults results;
  // Set directly, without ResultsName, so that ResultsText itself has to keep the newline from
  // starting a line of its own.
  results.name = "Ann\nscore 45 0 0";
  const std::string text = ResultsText(results);
  EXPECT_EQ(text.find("\nscore"), std::string::npos) << "a name cannot add a line: " << text;
}

TEST(ResultsTest, TheRecorderKeepsTheLastPlayOfTheExercises) {
  ResultsRecorder recorder("0123456789abcdef");
  recorder.AnswerJudged({"BCC", 1, 'A', 'A', true});
  recorder.AnswerJudged({"BCC", 2, 'B', 'C', false});
  // The lesson started over: question 1 again.
  recorder.AnswerJudged({"BCC", 1, 'C', 'A', false});
  // One answer, not two: starting over drops the answer to question 2 as well, rather than only
  // replacing the one to question 1.
  ASSERT_EQ(recorder.results().answers.size(), 1u);
  EXPECT_EQ(recorder.results().answers[0].given, 'C');
  recorder.ScoreShown({0, 1, 1});
  ASSERT_TRUE(recorder.results().score);
  // The length of a date such as 2027-01-02T09:30:00Z: 10 for the day, 1 for the T, 8 for the time
  // and 1 for the Z.
  EXPECT_EQ(recorder.results().date.size(), 20u);
  // After a score, the next answer begins another play.
  recorder.AnswerJudged({"BCC", 2, 'C', 'C', true});
  // Question 2 after question 1 would make two answers within one play, so a size of 1 shows that
  // the score ended the earlier play.
  EXPECT_EQ(recorder.results().answers.size(), 1u);
  EXPECT_FALSE(recorder.results().score);
  EXPECT_EQ(recorder.results().fingerprint, "0123456789abcdef");
}

}  // namespace
}  // namespace tessalum
