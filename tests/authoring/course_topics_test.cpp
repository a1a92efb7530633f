// The sample course's topics as a teacher reads the course: every topic of
// the list in AB is taught in the definitions, worked in a guided example
// and exercised, each lesson keeps the list's order, and a third of the
// exercises are marked as the test's harder items.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "lesson/record.h"
#include "tests/authoring/course_lessons.h"

namespace tessalum::authoring {
namespace {

using namespace ::tessalum::authoring::testing;

struct Topic {
  std::string listed;   // as the list in AB names it
  std::string heading;  // of its page of the definitions
  std::string label;    // in the brackets that name the topic of an example or an exercise
};

// In the list's order. The last entry of the list covers two headings.
const Topic kTopics[] = {
    {"EXPRESSIONS", "EXPRESSIONS", "EXPRESSIONS"},
    {"EXPONENTS", "EXPONENTS", "EXPONENTS"},
    {"RADICALS", "RADICALS", "RADICALS"},
    {"LINEAR EQUATIONS", "LINEAR EQUATIONS", "LINEAR EQUATIONS"},
    {"RATIONAL EQUATIONS", "RATIONAL EXPRESSIONS AND EQUATIONS", "RATIONAL EQUATIONS"},
    {"ABSOLUTE VALUE", "ABSOLUTE VALUE", "ABSOLUTE VALUE"},
    {"RATIO AND PROPORTION", "RATIO AND PROPORTION", "RATIO"},
    {"PERCENT", "PERCENT", "PERCENT"},
    {"EXPONENTIAL GROWTH AND DECAY", "EXPONENTIAL GROWTH AND DECAY", "EXPONENTIAL GROWTH"},
    {"AVERAGES", "AVERAGES", "AVERAGES"},
    {"FUNCTIONS", "FUNCTIONS", "FUNCTIONS"},
    {"GRAPHS OF FUNCTIONS", "GRAPHS OF FUNCTIONS", "FUNCTION GRAPHS"},
    {"SLOPE AND THE COORDINATE PLANE", "SLOPE AND THE COORDINATE PLANE", "SLOPE"},
    {"LINEAR MODELS", "LINEAR MODELS", "LINEAR MODELS"},
    {"SYSTEMS OF TWO EQUATIONS", "SYSTEMS OF TWO EQUATIONS", "SYSTEMS"},
    {"INEQUALITIES", "INEQUALITIES", "INEQUALITIES"},
    {"QUADRATICS", "QUADRATICS", "QUADRATICS"},
    {"QUADRATIC GRAPHS", "QUADRATIC GRAPHS", "QUADRATIC GRAPHS"},
    {"SEQUENCES", "SEQUENCES", "SEQUENCES"},
    {"WORD PROBLEMS", "WORD PROBLEMS", "WORD PROBLEMS"},
    {"TRIANGLES AND CIRCLES", "TRIANGLES", "TRIANGLES"},
    {"TRIANGLES AND CIRCLES", "CIRCLES", "CIRCLES"},
};
constexpr int kTopicCount = static_cast<int>(std::size(kTopics));

std::vector<std::string> TextLines(const std::string& lesson) {
  std::vector<std::string> lines;
  for (const std::string& record : Records(ReadLesson(lesson))) {
    if (!IsCommandRecord(record)) lines.push_back(Trimmed(record));
  }
  return lines;
}

// The topic of a label: the one whose label it is (a label "RATIO AND
// PROPORTION" is RATIO's); -1 for none.
int TopicOfLabel(const std::string& label) {
  for (int i = 0; i < kTopicCount; ++i) {
    if (label == kTopics[i].label || label.starts_with(kTopics[i].label + " ")) return i;
  }
  return -1;
}

struct Labelled {
  std::string line;   // as shown
  std::string label;  // between the brackets, without ", HARD"
  bool hard = false;
};

// The line that begins each example ("EXAMPLE 7 (LINEAR EQUATIONS)") or each
// exercise ("7. (RADICALS, HARD)"), in order.
std::vector<Labelled> LabelledLines(const std::string& lesson, const std::string& before_bracket) {
  std::vector<Labelled> found;
  for (const std::string& line : TextLines(lesson)) {
    const std::size_t open = line.find(" (");
    if (open == std::string::npos || !line.ends_with(")")) continue;
    const std::string lead = line.substr(0, open);
    const bool numbered = lead.starts_with(before_bracket) && lead.size() > before_bracket.size() &&
                          std::all_of(lead.begin() + static_cast<long>(before_bracket.size()), lead.end(),
                                      [](char c) { return (c >= '0' && c <= '9') || c == '.'; });
    if (!numbered) continue;
    std::string label = line.substr(open + 2, line.size() - open - 3);
    const bool hard = label.ends_with(", HARD");
    if (hard) label.erase(label.size() - 6);
    found.push_back({line, label, hard});
  }
  return found;
}

std::vector<Labelled> Examples() { return LabelledLines("BBB", "EXAMPLE "); }
std::vector<Labelled> Exercises() { return LabelledLines("BCC", ""); }

// The text lines of the pages of a lesson whose first line begins so.
std::vector<std::string> LinesOfPages(const std::string& lesson, const std::string& first_line) {
  std::vector<std::string> lines;
  for (const Page& page : Pages(Records(ReadLesson(lesson)))) {
    std::vector<std::string> text;
    for (const std::string& record : page) {
      if (!IsCommandRecord(record)) text.push_back(Trimmed(record));
    }
    if (!text.empty() && text[0].starts_with(first_line)) lines.insert(lines.end(), text.begin(), text.end());
  }
  return lines;
}

TEST(CourseTopicsTest, TheListInTheGuideNamesEveryTopicInOrder) {
  std::vector<std::string> listed;
  for (const std::string& line : LinesOfPages("AB", "THE TOPICS")) {
    const std::size_t dot = line.find(". ");
    if (dot == std::string::npos || dot == 0 || dot > 2) continue;
    if (!std::all_of(line.begin(), line.begin() + static_cast<long>(dot),
                     [](char c) { return c >= '0' && c <= '9'; })) {
      continue;
    }
    EXPECT_EQ(std::stoi(line.substr(0, dot)), static_cast<int>(listed.size()) + 1) << line;
    listed.push_back(line.substr(dot + 2));
  }
  std::vector<std::string> expected;
  for (const Topic& topic : kTopics) {
    if (expected.empty() || expected.back() != topic.listed) expected.push_back(topic.listed);
  }
  EXPECT_EQ(listed, expected);
}

// The guide shows how an exercise names its topic with one of them.
TEST(CourseTopicsTest, TheGuidesExampleOfATopicsNameIsAnExercisesHeading) {
  std::vector<std::string> headings;
  for (const Labelled& each : Exercises()) headings.push_back(each.line);
  int quoted = 0;
  for (const std::string& line : TextLines("AB")) {
    const std::size_t open = line.find('"');
    const std::size_t close = line.find('"', open + 1);
    if (open == std::string::npos || close == std::string::npos || line.find(". (", open) > close) continue;
    ++quoted;
    const std::string heading = line.substr(open + 1, close - open - 1);
    EXPECT_NE(std::find(headings.begin(), headings.end(), heading), headings.end()) << heading;
  }
  EXPECT_EQ(quoted, 1);
}

// Each topic has its page of definitions, and the pages keep the list's order.
TEST(CourseTopicsTest, EveryTopicIsTaughtInTheDefinitionsInTheListsOrder) {
  std::vector<int> taught;
  for (const Page& page : Pages(Records(ReadLesson("BAA")))) {
    const auto first_text = std::find_if(page.begin(), page.end(), [](const std::string& record) {
      return !IsCommandRecord(record) && !Trimmed(record).empty();
    });
    if (first_text == page.end()) continue;
    const std::string heading = Trimmed(*first_text);
    for (int i = 0; i < kTopicCount; ++i) {
      if (heading == kTopics[i].heading) taught.push_back(i);
    }
  }
  for (int i = 0; i < kTopicCount; ++i) {
    EXPECT_NE(std::find(taught.begin(), taught.end(), i), taught.end()) << kTopics[i].heading << " has no page";
  }
  EXPECT_TRUE(std::is_sorted(taught.begin(), taught.end())) << "the definitions leave the list's order";
}

// Every topic is worked and exercised; every example and exercise names a
// topic of the list, in the list's order.
TEST(CourseTopicsTest, EveryTopicIsWorkedAndExercisedInTheListsOrder) {
  for (const auto& [lesson, labelled] : {std::pair{"BBB", Examples()}, std::pair{"BCC", Exercises()}}) {
    ASSERT_GE(labelled.size(), 40u) << lesson;
    std::vector<int> topics;
    for (const Labelled& each : labelled) {
      const int topic = TopicOfLabel(each.label);
      EXPECT_GE(topic, 0) << lesson << ": " << each.line << " names no topic of the list";
      topics.push_back(topic);
    }
    for (int i = 0; i < kTopicCount; ++i) {
      EXPECT_NE(std::find(topics.begin(), topics.end(), i), topics.end()) << lesson << " has no " << kTopics[i].label;
    }
    EXPECT_TRUE(std::is_sorted(topics.begin(), topics.end())) << lesson << " leaves the list's order";
  }
}

// The exercises of several steps, a table or a figure, the test's
// medium-hard kind, are marked so that a student sees them: at least a
// third of the exercises, in at least half of the topics.
TEST(CourseTopicsTest, AThirdOfTheExercisesAreMarkedHardAcrossTheTopics) {
  const std::vector<Labelled> exercises = Exercises();
  int hard = 0;
  std::vector<int> hard_topics;
  for (const Labelled& each : exercises) {
    if (!each.hard) continue;
    ++hard;
    hard_topics.push_back(TopicOfLabel(each.label));
  }
  std::sort(hard_topics.begin(), hard_topics.end());
  hard_topics.erase(std::unique(hard_topics.begin(), hard_topics.end()), hard_topics.end());
  EXPECT_GE(3 * hard, static_cast<int>(exercises.size()));
  EXPECT_GE(2 * static_cast<int>(hard_topics.size()), kTopicCount);
  for (const Labelled& each : Examples()) EXPECT_FALSE(each.hard) << "guided examples are not marked: " << each.line;
}

}  // namespace
}  // namespace tessalum::authoring
