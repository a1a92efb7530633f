// The sample course's questions checked as a teacher checks a key: every
// answer is worked out here, apart from the lesson, and must be the choice
// that the answer record marks; the five choices are A to E, and no two of
// them say the same thing.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <vector>

#include "console/cp437.h"
#include "lesson/record.h"
#include "tests/authoring/course_lessons.h"

namespace tessalum::authoring {
namespace {

using namespace ::tessalum::authoring::testing;

struct Question {
  std::string lesson;
  int number = 0;                       // in its lesson, from 1
  std::map<char, std::string> choices;  // letter, text after "A. "
  std::string letters;                  // the choice letters in order
  char marked = 0;                      // the answer record's letter
};

// A line of a lesson, stored in code page 437, as the UTF-8 of this file.
std::string Utf8Of(std::string_view line) {
  std::string text;
  for (const char code : line) AppendUtf8(text, Cp437ToUnicode(static_cast<unsigned char>(code)));
  return text;
}

std::vector<Question> QuestionsOf(const std::string& lesson) {
  std::vector<Question> questions;
  for (const std::string& record : Records(ReadLesson(lesson))) {
    if (IsQuestionRecord(record)) {
      questions.push_back({lesson, static_cast<int>(questions.size()) + 1, {}, {}, 0});
    } else if (questions.empty()) {
      continue;
    } else if (!IsCommandRecord(record)) {
      const std::string line = Utf8Of(Trimmed(record));
      if (line.size() > 3 && line[0] >= 'A' && line[0] <= 'E' && line[1] == '.' && line[2] == ' ') {
        questions.back().choices[line[0]] = Trimmed(line.substr(3));
        questions.back().letters.push_back(line[0]);
      }
    } else if (FieldText(record, field::kTag) == tag::kAnswer) {
      questions.back().marked = FieldText(record, field::kAnswerLetter)[0];
    }
  }
  return questions;
}

// Numbers written as the choices write them.
std::string Whole(long value) { return std::to_string(value); }
std::string Decimal(double value) {
  std::ostringstream text;
  text << value;
  return text.str();
}
std::string Percent(double fraction) { return Decimal(std::round(fraction * 1000) / 10) + "%"; }
// Whole dollars with their thousands marked: $13,500.
std::string WholeDollars(double dollars) {
  std::string digits = Whole(std::lround(dollars));
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<std::size_t>(at), ",");
  return "$" + digits;
}
// A fraction in lowest terms, found from its value: 7/3.
std::string FractionOf(double value) {
  for (long denominator = 1; denominator <= 100; ++denominator) {
    const double numerator = value * static_cast<double>(denominator);
    if (std::abs(numerator - std::round(numerator)) < 1e-9) {
      return Whole(std::lround(numerator)) + (denominator == 1 ? "" : "/" + Whole(denominator));
    }
  }
  return "no fraction";
}
std::string PointAt(long x, long y) { return "(" + Whole(x) + "," + Whole(y) + ")"; }

double MedianOf(std::vector<double> data) {
  std::sort(data.begin(), data.end());
  const std::size_t middle = data.size() / 2;
  return data.size() % 2 ? data[middle] : (data[middle - 1] + data[middle]) / 2;
}
double ModeOf(const std::vector<double>& data) {
  double mode = 0;
  long most = 0;
  for (const double value : data) {
    const long times = std::count(data.begin(), data.end(), value);
    if (times > most) mode = value, most = times;
  }
  return mode;
}

// The line through two points of a table, as a function, and its slope.
double LineSlope(double x1, double y1, double x2, double y2) { return (y2 - y1) / (x2 - x1); }
std::function<double(double)> LineThrough(double x1, double y1, double x2, double y2) {
  const double slope = LineSlope(x1, y1, x2, y2);
  return [=](double x) { return y1 + slope * (x - x1); };
}

// The real roots of AX² + BX + C = 0, the smaller first.
std::array<double, 2> RootsOf(double a, double b, double c) {
  const double spread = std::sqrt(b * b - 4 * a * c);
  const double one = (-b - spread) / (2 * a), other = (-b + spread) / (2 * a);
  return {std::min(one, other), std::max(one, other)};
}
std::string Pair(const std::array<double, 2>& roots) {
  return Whole(std::lround(roots[0])) + " AND " + Whole(std::lround(roots[1]));
}
// Where AX² + BX + C < 0 and where it is > 0, found by testing a value
// between its roots: between them, or outside them.
bool NegativeBetween(double a, double b, double c) {
  const auto [low, high] = RootsOf(a, b, c);
  const double middle = (low + high) / 2;
  return a * middle * middle + b * middle + c < 0;
}
std::string WhereNegative(double a, double b, double c) {
  const auto [low, high] = RootsOf(a, b, c);
  const std::string between = Whole(std::lround(low)) + " < X < " + Whole(std::lround(high));
  const std::string outside = "X < " + Whole(std::lround(low)) + " OR X > " + Whole(std::lround(high));
  return NegativeBetween(a, b, c) ? between : outside;
}
std::string WherePositive(double a, double b, double c) { return WhereNegative(-a, -b, -c); }

// The one root of X² + BX + C = 0 that the question's condition keeps. When
// both roots or neither pass, the question has two answers or none, and the
// text returned matches no choice.
std::string KeptRoot(double b, double c, bool (*keeps)(double)) {
  const double spread = std::sqrt(b * b - 4 * c);
  const bool first = keeps((-b + spread) / 2);
  const bool second = keeps((-b - spread) / 2);
  if (first == second) return "no single root";
  return Whole(std::lround(first ? (-b + spread) / 2 : (-b - spread) / 2));
}

// The value of a choice that is a plain number, a fraction, dollars,
// degrees or a percent, so that two choices naming one number in two ways
// are seen to be the same.
std::optional<double> ValueOf(std::string text) {
  if (!text.empty() && text[0] == '$') text.erase(0, 1);
  for (const std::string unit : {"%", "°"}) {
    if (text.size() > unit.size() && text.ends_with(unit)) text.erase(text.size() - unit.size());
  }
  std::istringstream in(text);
  double value = 0;
  if (!(in >> value)) return std::nullopt;
  if (in.peek() == '/') {
    double divisor = 0;
    in.get();
    if (!(in >> divisor) || divisor == 0) return std::nullopt;
    value /= divisor;
  }
  return in.peek() == EOF ? std::optional<double>(value) : std::nullopt;
}

struct Key {
  const char* lesson;
  int number;
  std::string answer;  // the text of the right choice
};

// The answers, each worked out from the question. Where the answer is an
// expression, the comment shows the work.
const Key kKeys[] = {
    {"AA", 1, "THE SPACE BAR"},

    // The guided examples.
    {"BBB", 1, "-2X - 5Y"},  // 4X - 8Y - 6X + 3Y
    {"BBB", 2, Whole(7 * 9)},
    {"BBB", 3, Whole(std::lround(std::pow(16, 3.0 / 4)))},
    {"BBB", 4, "8√2"},                                                             // 5√2 + 3√2
    {"BBB", 5, KeptRoot(-1, -2, [](double x) { return std::sqrt(x + 2) == x; })},  // X + 2 = X²
    {"BBB", 6, Whole((-6 - 4) / (4 - 3))},                                         // 4(X + 1) = 3(X - 2)
    {"BBB", 7, "(2P - R)/3"},
    // X² = 4, and X - 2 may not be 0.
    {"BBB", 8, KeptRoot(0, -4, [](double x) { return x != 2 && x * x / (x - 2) == 4 / (x - 2); }) + " ONLY"},
    {"BBB", 9, Whole((7 + 3) / 2 + (-7 + 3) / 2)},
    {"BBB", 10, "-5 < X < 3"},  // -4 < X + 1 < 4
    {"BBB", 11, Whole(36 / (4 + 5) * 5)},
    {"BBB", 12, Percent((75.0 - 60) / 60)},
    {"BBB", 13, Percent(1 - 0.90 * 0.80)},
    {"BBB", 14, Whole(std::lround(500 * std::pow(1 + 20 / 100.0, 3)))},
    {"BBB", 15, Whole(7 * 17 - 6 * 15)},
    {"BBB", 16, Decimal(MedianOf({8, 3, 12, 5, 3, 9}))},
    {"BBB", 17, "T² + 2T"},  // T² + 4T + 4 - 2T - 4
    {"BBB", 18, Whole(2 * 4 + 3)},
    {"BBB", 19, "Y = (X + 2)² + 5"},  // left: X + 2 inside; up: + 5 outside
    {"BBB", 20, "Y = -(3/2)X + 1"},   // slope -6/4; 4 = 3 + K
    {"BBB", 21, "4/3"},               // L: Y = -(3/4)X + 3
    {"BBB", 22, Whole(7 - 3 * (5 - 2))},
    {"BBB", 23, "F = " + Decimal(LineSlope(2, 8.5, 4, 13.5)) + "M + " + Decimal(LineThrough(2, 8.5, 4, 13.5)(0))},
    {"BBB", 24, Whole(19 - 16)},
    {"BBB", 25, Whole(9 / 3)},              // 6X is 3 · 2X, so 9Y is 3 · KY; 3 · 4 is not 10
    {"BBB", 26, Pair(RootsOf(1, -3, -4))},  // X² - 2X = X + 4
    {"BBB", 27, "X ≥ -3"},                  // -4X ≤ 12
    {"BBB", 28, Whole(2 - (-2) + 1)},       // -2 ≤ X < 3
    {"BBB", 29, WherePositive(1, -2, -8)},
    {"BBB", 30, KeptRoot(-1, -12, [](double x) { return x > 0; })},
    {"BBB", 31, Whole(36 / 9)},
    {"BBB", 32, Whole(3 * 3 + 2 * 10)},                         // (X - Y)² + 2XY
    {"BBB", 33, Whole(-4 / 2) + " ± √" + Whole((16 + 4) / 4)},  // (-4 ± √(16 + 4)) / 2
    {"BBB", 34, FractionOf(RootsOf(3, -12, 5)[0] + RootsOf(3, -12, 5)[1])},
    {"BBB", 35, PointAt(-4 / 2, 4 - 8 + 1)},  // X = -4/2
    {"BBB", 36, Whole(12 * 12 / (4 * 4))},    // 12² - 4 · 4 · K = 0
    {"BBB", 37, Whole(7 - (19 - 7) / 3 + 29 * ((19 - 7) / 3))},
    {"BBB", 38, Decimal(2 * 24 / (24.0 / 12 + 24.0 / 8))},  // the whole distance over the whole time
    {"BBB", 39, Whole((5 * 12 - 39) / (5 - 2))},
    {"BBB", 40, Whole((63 - 6) / 3)},
    {"BBB", 41, Whole(3 * ((180 - 40) / 5)) + "°"},
    {"BBB", 42, "5√3"},  // 1 : √3 : 2 with 2 shares = 10
    {"BBB", 43, "5√2"},  // 10/√2
    {"BBB", 44, Whole(static_cast<long>(std::sqrt(13 * 13 - 12 * 12)))},
    {"BBB", 45, Whole((36 + 64) / 4) + "π"},  // (PQ / 2)² with PQ² = 6² + 8²

    // The exercises.
    {"BCC", 1, "4M + 5N"},  // 6M - 3N - 2M + 8N
    {"BCC", 2, Whole(5 * 4)},
    {"BCC", 3, Whole(std::lround(std::pow(27, 2.0 / 3)))},
    {"BCC", 4, "3√3"},                                                                            // 5√3 - 2√3
    {"BCC", 5, KeptRoot(-5, -6, [](double x) { return std::sqrt(x + 10) == x - 2; }) + " ONLY"},  // X + 10 = (X - 2)²
    {"BCC", 6, Whole(4 + 3)},                                                                     // 2(X + 2) = 3(X - 1)
    {"BCC", 7, "(K - 3M)/2"},                                                                     // 2N = K - 3M
    // Times X(X - 3): X² - 2(X - 3) = 3X; a root that makes a denominator 0 is no solution.
    {"BCC", 8,
     KeptRoot(-5, 6, [](double x) { return x != 0 && x != 3 && std::abs(x / (x - 3) - 2 / x - 3 / (x - 3)) < 1e-9; }) +
         " ONLY"},
    {"BCC", 9, "-2 AND 10"},
    {"BCC", 10, Whole((2 + 3) - (2 - 3) + 1)},
    {"BCC", 11, Whole(45 / (2 + 3) * 2)},
    {"BCC", 12, Percent((80.0 - 68) / 80)},
    {"BCC", 13, Percent(1.20 * 0.80)},
    {"BCC", 14, "20,000(" + Decimal(1 + 5 / 100.0) + ")^T"},
    {"BCC", 15, WholeDollars(24000 * 0.75 * 0.75)},
    {"BCC", 16, Decimal(MedianOf({7, 3, 9, 3, 12, 8}) - ModeOf({7, 3, 9, 3, 12, 8}))},
    {"BCC", 17, Whole(5 * 87 - 4 * 85)},
    {"BCC", 18, "T² - 2T + 2"},  // T² - 2T + 1 + 1
    {"BCC", 19, Whole((2 * 3 - 1) * (2 * 3 - 1))},
    {"BCC", 20, "Y = F(X - 3) - 2"},  // right: X - 3 inside; down: - 2 outside
    {"BCC", 21, "Y = (3/2)X + 2"},    // slope 6/4; -1 = -3 + K
    {"BCC", 22, "-1/2"},
    {"BCC", 23, Whole(3 + 2 * (4 - 1))},
    {"BCC", 24, "A FIXED CHARGE FOR EVERY JOB"},  // F = 40 when H = 0
    {"BCC", 25, WholeDollars(LineThrough(2, 110, 5, 200)(12))},
    {"BCC", 26, Whole((17 + 8) / 5)},
    {"BCC", 27, Whole(3 * -4 / -2)},  // 3X - 2Y and KX - 4Y parallel; 2 · 5 is not 9
    // X² - 4X + 5 = X + 1 at the roots of X² - 5X + 4; their Y on the line.
    {"BCC", 28, Whole(std::lround(RootsOf(1, -5, 4)[0] + 1 + RootsOf(1, -5, 4)[1] + 1))},
    {"BCC", 29, Whole(4 - (-1) + 1)},  // -2 < X ≤ 4
    {"BCC", 30, WhereNegative(1, -1, -6)},
    {"BCC", 31, "-5 AND 3"},  // (X + 5)(X - 3)
    {"BCC", 32, Whole(8 * 3)},
    {"BCC", 33, Whole(49 - 2 * 6)},
    {"BCC", 34, Whole(6 / 2) + " ± √" + Whole((36 - 16) / 4)},  // (6 ± √(36 - 16)) / 2
    {"BCC", 35, FractionOf(1 / RootsOf(2, -7, 3)[0] + 1 / RootsOf(2, -7, 3)[1])},
    {"BCC", 36, PointAt(3, 3 * 3 - 6 * 3 + 11)},            // X = 6/2
    {"BCC", 37, Whole(std::lround(std::sqrt(4 * 1 * 9)))},  // K² - 4 · 9 = 0
    {"BCC", 38, Whole(11 - 2 * ((27 - 11) / 4) + 19 * ((27 - 11) / 4))},
    {"BCC", 39, Whole(2 * 150 / (150 / 50 + 150 / 75))},
    {"BCC", 40, Whole((104 - 4 * 20) / (7 - 4))},
    {"BCC", 41, Whole((78 - 6) / 3 + 4)},
    {"BCC", 42, Whole(2 * ((180 + 30) / 6) + 10) + "°"},
    {"BCC", 43, "6√2"},
    {"BCC", 44, Whole(static_cast<long>(std::sqrt(17 * 17 - 8 * 8)))},
    {"BCC", 45, Whole(static_cast<long>(std::sqrt(15 * 15 - 9 * 9)))},
};

const char* const kLessonsWithQuestions[] = {"AA", "AB", "BAA", "BBB", "BCC"};

TEST(CourseAnswersTest, EveryQuestionHasFiveChoicesAToEThatDiffer) {
  for (const char* lesson : kLessonsWithQuestions) {
    for (const Question& question : QuestionsOf(lesson)) {
      const std::string where = question.lesson + " " + std::to_string(question.number);
      EXPECT_EQ(question.letters, "ABCDE") << where;
      std::set<std::string> texts;
      std::vector<double> values;
      for (const auto& [letter, text] : question.choices) {
        EXPECT_TRUE(texts.insert(text).second) << where << ": " << text << " twice";
        if (const std::optional<double> value = ValueOf(text)) values.push_back(*value);
      }
      for (std::size_t i = 0; i < values.size(); ++i) {
        for (std::size_t j = i + 1; j < values.size(); ++j) {
          EXPECT_GT(std::abs(values[i] - values[j]), 1e-9) << where << ": two choices are " << values[i];
        }
      }
    }
  }
}

TEST(CourseAnswersTest, EveryMarkedAnswerIsTheAnswerWorkedOutHere) {
  std::set<std::pair<std::string, int>> keyed;
  for (const Key& key : kKeys) {
    keyed.insert({key.lesson, key.number});
    const std::vector<Question> questions = QuestionsOf(key.lesson);
    ASSERT_LE(key.number, static_cast<int>(questions.size())) << key.lesson << " " << key.number;
    const Question& question = questions[static_cast<std::size_t>(key.number - 1)];
    const auto marked = question.choices.find(question.marked);
    ASSERT_NE(marked, question.choices.end()) << key.lesson << " " << key.number << " marks " << question.marked;
    EXPECT_EQ(marked->second, key.answer) << key.lesson << " " << key.number << " marks " << question.marked;
  }
  // Every question of the course is in the key.
  for (const char* lesson : kLessonsWithQuestions) {
    for (const Question& question : QuestionsOf(lesson)) {
      EXPECT_TRUE(keyed.contains({question.lesson, question.number})) << question.lesson << " " << question.number;
    }
  }
}

// The helpsteps of each guided example end by naming the letter that its
// answer record marks.
TEST(CourseAnswersTest, EveryGuidedExamplesHelpstepsNameTheMarkedLetter) {
  const std::vector<std::string> records = Records(ReadLesson("BBB"));
  int examples = 0;
  for (std::size_t at = 0; at < records.size(); ++at) {
    if (FieldText(records[at], field::kTag) != tag::kAnswer) continue;
    ++examples;
    const std::string named = "THE ANSWER IS " + std::string(FieldText(records[at], field::kAnswerLetter)) + ".";
    int naming = 0;
    for (std::size_t next = at + 1; next < records.size() && !IsPageEnd(records[next]); ++next) {
      const std::string line = Trimmed(records[next]);
      if (!line.starts_with("THE ANSWER IS ")) continue;
      EXPECT_EQ(line, named) << "example " << examples;
      ++naming;
    }
    EXPECT_EQ(naming, 1) << "example " << examples;
  }
  EXPECT_EQ(examples, static_cast<int>(QuestionsOf("BBB").size()));
}

// The correct letters are spread over A to E, so that no letter answers
// most of a lesson.
TEST(CourseAnswersTest, NoLetterAnswersMoreThanAThirdOfALesson) {
  for (const char* lesson : {"BBB", "BCC"}) {
    const std::vector<Question> questions = QuestionsOf(lesson);
    std::map<char, int> count;
    for (const Question& question : questions) ++count[question.marked];
    for (const auto& [letter, times] : count) {
      EXPECT_LE(3 * times, static_cast<int>(questions.size())) << lesson << ": " << letter << " answers " << times;
    }
  }
}

}  // namespace
}  // namespace tessalum::authoring
