// The class report made from a class that played the course: results files
// of headless runs with chosen answers (`--results`, as the page writes
// them), `--progress` files replayed, and CSVs in the shape of Moodle's
// interactions report and of one answer a row. Every count of the report is
// checked against the answers the test chose; results of other lesson
// files, damaged files and CSVs without their columns are named as left
// out, with why, and nothing else is lost.
#include "authoring/class_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include "authoring/report_page.h"
#include "tests/authoring/course_lessons.h"
#include "tests/support/run_binary.h"

namespace tessalum::authoring {
namespace {

using ::tessalum::testing::BinaryRun;
using ::tessalum::testing::TemporaryFolder;
using ::tessalum::testing::WholeFile;
using namespace ::tessalum::authoring::testing;

constexpr std::string_view kLetters = "ABCDE";

// The choices of one student: a letter or 'O' for each question, from a rule
// that makes each student wrong in a way of their own.
std::string Choices(const std::string& key, int student) {
  std::string choices = key;
  for (std::size_t q = 0; q < key.size(); ++q) {
    const std::size_t right = kLetters.find(key[q]);
    if ((q + static_cast<std::size_t>(student)) % 3 == 0) {
      choices[q] = kLetters[(right + 1 + static_cast<std::size_t>(student) % 4) % 5];
    } else if (student > 0 && (q + static_cast<std::size_t>(student)) % 7 == 0) {
      choices[q] = 'O';
    }
  }
  return choices;
}

// The @mistake lines of the exercise source, read here apart from the
// compiler: question, letter, text.
std::map<std::pair<int, char>, std::string> MistakesInSource() {
  std::map<std::pair<int, char>, std::string> mistakes;
  std::istringstream source(WholeFile(kCourseSources / "BCC.lesson"));
  int question = 0;
  for (std::string line; std::getline(source, line);) {
    if (line.starts_with(":Q")) ++question;
    if (line.starts_with("@mistake ")) mistakes[{question, line[9]}] = line.substr(11);
  }
  return mistakes;
}

struct Student {
  std::string name;
  std::string choices;   // as Choices gives them; past `answered`, nothing was typed
  std::size_t answered;  // how many questions were reached
};

class ClassReportTest : public ::testing::Test {
 protected:
  TemporaryFolder course;   // the built lesson files the students play
  TemporaryFolder other;    // the same with BAA changed
  TemporaryFolder results;  // what the teacher collects
  std::string key = ExerciseKey();
  std::vector<Student> class_;

  void SetUp() override {
    for (const char* lesson : {"AA", "AB", "BAA", "BBB", "BCC"}) {
      std::filesystem::copy(kCourse / lesson, course.path());
      std::filesystem::copy(kCourse / lesson, other.path());
    }
    std::ofstream(other.path() / "BAA", std::ios::app) << std::string(40, ' ');
    ASSERT_GE(key.size(), 10u);
  }

  void Play(const std::filesystem::path& folder, const std::string& keys, const std::vector<std::string>& options) {
    std::vector<std::string> arguments = {"--headless", "--keys=" + keys, "--dir=" + folder.string()};
    arguments.insert(arguments.end(), options.begin(), options.end());
    const BinaryRun run = ::tessalum::testing::RunTessalum(arguments, results.path());
    ASSERT_EQ(run.exit_status, 0) << run.standard_error;
  }

  // A student who hands in a results file, as the page's would be.
  void ResultsOf(const std::string& name, int rule) {
    class_.push_back({name, Choices(key, rule), key.size()});
    Play(course.path(), ExerciseKeys(class_.back().choices), {"--results=" + name + ".results", "--name=" + name});
  }

  // A student whose progress file the teacher collects, stopped after
  // `reached` questions (all of them: at the summary).
  void ProgressOf(const std::string& name, int rule, std::size_t reached) {
    class_.push_back({name, Choices(key, rule), reached});
    std::string keys = ExerciseKeys(class_.back().choices.substr(0, reached));
    if (reached < key.size()) keys = keys.substr(0, keys.rfind(" <Space>"));
    Play(course.path(), keys, {"--progress=" + name + ".progress"});
  }

  // The Moodle interactions report of students `rules`, with the columns it
  // downloads by default and the question summary ticked.
  std::string MoodleCsv(const std::vector<std::pair<std::string, int>>& rules) {
    std::string csv = "Name,Email address,Attempt,Started on,Last accessed on,Score,Exercises";
    for (std::size_t i = 0; i < key.size(); ++i) {
      csv += ",Question " + std::to_string(i) + ",Response " + std::to_string(i) + ",Result " + std::to_string(i);
    }
    csv += "\r\n";
    for (const auto& [name, rule] : rules) {
      class_.push_back({name, Choices(key, rule), key.size()});
      csv += "\"" + name + "\"," + name + "@school.example,1,\"Saturday, 2 January 2027, 9:00 AM\",-,10,10/45";
      int at = 0;  // interactions are numbered in the order answered
      for (std::size_t q = 0; q < key.size(); ++q) {
        const char given = class_.back().choices[q];
        if (given == 'O') continue;
        csv += ",BCC-Q" + std::to_string(q + 1) + "," + given + "," + (given == key[q] ? "correct" : "wrong");
        ++at;
      }
      for (; at < static_cast<int>(key.size()); ++at) csv += ",,,";
      csv += "\r\n";
    }
    return csv;
  }

  ReportCourse Course() const {
    std::vector<GivenFile> files;
    for (const char* name : {"AA.lesson", "AB.lesson", "BAA.lesson", "BBB.lesson", "BCC.lesson"}) {
      files.push_back({name, WholeFile(kCourseSources / name)});
    }
    return CourseOfFiles(files);
  }

  std::vector<GivenFile> Collected() const {
    std::vector<GivenFile> files;
    for (const auto& entry : std::filesystem::directory_iterator(results.path())) {
      files.push_back({entry.path().filename().string(), WholeFile(entry.path())});
    }
    std::sort(files.begin(), files.end(), [](const GivenFile& a, const GivenFile& b) { return a.name < b.name; });
    return files;
  }

  void MakeClass() {
    ResultsOf("ann", 0);
    ResultsOf("bob", 1);
    ResultsOf("cal", 2);
    ProgressOf("dee", 3, key.size());
    ProgressOf("eli", 4, 5);
    results.Write("interactions.csv", MoodleCsv({{"Fay Moss", 5}, {"Gus Lake", 6}}));
    std::string rows = "Learner,Interaction ID,Response,Result,Time\n";
    class_.push_back({"hal", Choices(key, 7), key.size()});
    // Written last answer first: the time orders them.
    for (std::size_t q = key.size(); q-- > 0;) {
      if (class_.back().choices[q] == 'O') continue;
      rows += "hal,BCC-Q" + std::to_string(q + 1) + "," + class_.back().choices[q] + ",," +
              "2027-01-02T09:" + (q < 10 ? "0" : "") + std::to_string(q) + ":00Z\n";
    }
    // A first try at the first question answered, written last but earlier
    // in time: the later answer counts.
    const std::size_t tried = class_.back().choices.find_first_not_of('O');
    const char first = class_.back().choices[tried] == 'A' ? 'B' : 'A';
    rows += "hal,BCC-Q" + std::to_string(tried + 1) + "," + first + ",,2027-01-02T08:59:00Z\n";
    results.Write("lms.csv", rows);
  }

  // What must be left out, and the words that say why.
  std::map<std::string, std::string> MakeMisfits() {
    Play(other.path(), ExerciseKeys(key), {"--results=other.results"});
    const std::string whole = WholeFile(results.path() / "ann.results");
    results.Write("torn.results", whole.substr(0, whole.size() / 2));
    results.Write("torn.progress", "tessalum progress 1 0123456789abcdeX B C");
    results.Write("notes.txt", "bring a calculator\n");
    std::string no_questions = WholeFile(results.path() / "interactions.csv");
    for (std::size_t i = 0; i < key.size(); ++i) {
      const std::string column = ",Question " + std::to_string(i);
      no_questions.erase(no_questions.find(column), column.size());
    }
    results.Write("responses-only.csv", no_questions);
    results.Write("no-response.csv", "Learner,Interaction ID,Result\nann,BCC-Q1,correct\n");
    return {{"other.results", "made on other lesson files"},
            {"torn.results", "a damaged results file"},
            {"torn.progress", "a damaged progress file"},
            {"notes.txt", "neither a results file, a progress file nor a CSV"},
            {"responses-only.csv", "without its Question 0 column"},
            {"no-response.csv", "without the columns it needs: response"}};
  }
};

TEST_F(ClassReportTest, CountsMistakesAndScoresAreThoseOfTheAnswersGiven) {
  MakeClass();
  const ReportCourse course = Course();
  ASSERT_TRUE(course.errors.empty()) << course.errors[0];
  const TemporaryFolder replay;
  const ClassResults read = ReadClassResults(course, Collected(), replay.path() / "course");
  for (const LeftOut& left : read.left_out) ADD_FAILURE() << left.source << ": " << left.why;
  const ClassReport report = MakeClassReport(course, read);

  // Each student: the score and the questions missed.
  ASSERT_EQ(report.students.size(), class_.size());
  std::map<std::string, const StudentSummary*> by_name;
  for (const StudentSummary& summary : report.students) by_name[summary.student->name] = &summary;
  std::map<int, std::map<char, int>> chosen;  // question, letter: students
  for (const Student& student : class_) {
    ASSERT_TRUE(by_name.contains(student.name)) << student.name;
    const StudentSummary& summary = *by_name[student.name];
    int right = 0;
    std::vector<int> wrong;
    std::vector<int> unanswered;
    for (std::size_t q = 0; q < key.size(); ++q) {
      const char given = q < student.answered ? student.choices[q] : 'O';
      if (given != 'O') ++chosen[static_cast<int>(q) + 1][given];
      if (given == key[q]) ++right;
      if (given == 'O') unanswered.push_back(static_cast<int>(q) + 1);
      if (given != 'O' && given != key[q]) wrong.push_back(static_cast<int>(q) + 1);
    }
    EXPECT_EQ(summary.right, right) << student.name;
    std::vector<int> wrong_reported;
    for (const StudentAnswer& answer : summary.wrong) {
      wrong_reported.push_back(answer.question_no);
      EXPECT_EQ(answer.given, student.choices[static_cast<std::size_t>(answer.question_no) - 1]) << student.name;
    }
    EXPECT_EQ(wrong_reported, wrong) << student.name;
    EXPECT_EQ(summary.unanswered, unanswered) << student.name;
  }
  EXPECT_FALSE(by_name["eli"]->student->finished) << "a progress file stopped before the score";
  EXPECT_TRUE(by_name["dee"]->student->finished);

  // Each question: how many answered, how many right, and each wrong letter
  // with its count and its mistake, the most chosen first.
  const auto mistakes = MistakesInSource();
  ASSERT_EQ(report.questions.size(), key.size());
  for (const QuestionSummary& summary : report.questions) {
    const int q = summary.question->number;
    int answered = 0;
    for (const auto& [letter, count] : chosen[q]) answered += count;
    EXPECT_EQ(summary.answered, answered) << q;
    EXPECT_EQ(summary.right, chosen[q][key[static_cast<std::size_t>(q) - 1]]) << q;
    ASSERT_EQ(summary.wrong.size(), 4u) << q;
    for (std::size_t i = 0; i < summary.wrong.size(); ++i) {
      const WrongChoice& choice = summary.wrong[i];
      EXPECT_EQ(choice.chosen, chosen[q][choice.letter]) << q << choice.letter;
      EXPECT_EQ(choice.mistake, mistakes.at({q, choice.letter})) << q << choice.letter;
      if (i > 0) {
        EXPECT_GE(summary.wrong[i - 1].chosen, choice.chosen) << q;
      }
    }
  }
  ASSERT_FALSE(report.mistakes.empty());
  for (std::size_t i = 1; i < report.mistakes.size(); ++i) {
    EXPECT_GE(report.mistakes[i - 1].choice.chosen, report.mistakes[i].choice.chosen);
  }

  // Each topic: the right answers of its questions over their answers.
  for (const TopicSummary& topic : report.topics) {
    int right = 0;
    int answered = 0;
    for (const QuestionSummary& summary : report.questions) {
      if (summary.question->topic != topic.topic) continue;
      right += summary.right;
      answered += summary.answered;
    }
    EXPECT_EQ(topic.right, right) << topic.topic;
    EXPECT_EQ(topic.answered, answered) << topic.topic;
  }
  EXPECT_EQ(report.topics.front().topic, "EXPRESSIONS");
}

TEST_F(ClassReportTest, WhatDoesNotFitTheCourseIsLeftOutWithWhyAndNothingElseIsLost) {
  MakeClass();
  const std::map<std::string, std::string> misfits = MakeMisfits();
  const TemporaryFolder replay;
  const ClassResults read = ReadClassResults(Course(), Collected(), replay.path() / "course");
  EXPECT_EQ(read.students.size(), class_.size()) << "every student of the class is still there";
  std::map<std::string, std::string> left;
  for (const LeftOut& out : read.left_out) left[out.source] += out.why;
  EXPECT_EQ(left.size(), misfits.size());
  for (const auto& [file, why] : misfits) {
    ASSERT_TRUE(left.contains(file)) << file << " is not left out";
    EXPECT_NE(left[file].find(why), std::string::npos) << file << ": " << left[file];
  }
}

TEST_F(ClassReportTest, TheCommandWritesThePageWithEveryCountAndMistakeNamed) {
  MakeClass();
  MakeMisfits();
  const TemporaryFolder out;
  const BinaryRun run = ::tessalum::testing::RunProgramBinary(
      TESSALUM_LESSON_TOOL, {"report", kCourseSources.string(), results.path().string(), "-o", "report.html"},
      out.path());
  ASSERT_EQ(run.exit_status, 0) << run.standard_error;
  EXPECT_EQ(run.standard_output, "report.html: " + std::to_string(class_.size()) +
                                     " students; 6 left out, each named in the report with why\n");
  const std::string page = WholeFile(out.path() / "report.html");
  EXPECT_EQ(page.find("<script"), std::string::npos);
  EXPECT_EQ(page.find("http://", page.find("<svg") + 60), std::string::npos) << "nothing fetched";
  EXPECT_NE(page.find("<svg"), std::string::npos);
  // Each student's row has the score of the answers given.
  for (const Student& student : class_) {
    int right = 0;
    for (std::size_t q = 0; q < student.answered; ++q) right += student.choices[q] == key[q];
    const std::size_t row = page.find("<tr><td>" + student.name + "</td>");
    ASSERT_NE(row, std::string::npos) << student.name;
    const std::string cells = page.substr(row, page.find("</tr>", row) - row);
    EXPECT_NE(cells.find(">" + std::to_string(right) + " of " + std::to_string(key.size()) + " ("), std::string::npos)
        << cells;
  }
  // Fay's first wrong answer is named with its mistake.
  const auto mistakes = MistakesInSource();
  const std::string fay = Choices(key, 5);
  std::size_t q = 0;
  while (fay[q] == key[q] || fay[q] == 'O') ++q;
  EXPECT_NE(page.find("<li>" + std::string(1, fay[q]) + ": "), std::string::npos);
  EXPECT_NE(page.find(mistakes.at({static_cast<int>(q) + 1, fay[q]})), std::string::npos);
  for (const std::string file : {"other.results", "torn.results", "notes.txt", "no-response.csv"}) {
    EXPECT_NE(page.find((results.path() / file).string()), std::string::npos) << file;
  }
  // A source in error is no course to report on.
  const TemporaryFolder broken;
  broken.Write("BCC.lesson", ":Q00\n:RCB\n@mistake B the key\n:ET\n");
  const BinaryRun refused = ::tessalum::testing::RunProgramBinary(
      TESSALUM_LESSON_TOOL, {"report", broken.path().string(), results.path().string(), "-o", "report.html"},
      broken.path());
  EXPECT_EQ(refused.exit_status, 1);
  EXPECT_NE(refused.standard_error.find("BCC.lesson:3: B is the answer of question 1"), std::string::npos)
      << refused.standard_error;
  EXPECT_FALSE(std::filesystem::exists(broken.path() / "report.html"));
}

TEST(ClassReportCommandTest, UsageErrorsAndUnreadableInputsWriteNothing) {
  const TemporaryFolder folder;
  folder.Write("ann.results", "tessalum results 1\n");
  const std::string course = kCourseSources.string();
  const std::vector<std::vector<std::string>> wrong = {
      {"report", course, "-o", "report.html"},                        // no results
      {"report", course, "ann.results"},                              // no output
      {"report", course, "ann.results", "-o", "report.html", "--x"},  // an option it does not take
      {"report", "ann.results", "ann.results", "-o", "report.html"},  // DIR is no folder
      {"report", course, "missing.results", "-o", "report.html"},     // a file that cannot be read
  };
  for (const std::vector<std::string>& arguments : wrong) {
    const BinaryRun run = ::tessalum::testing::RunProgramBinary(TESSALUM_LESSON_TOOL, arguments, folder.path());
    EXPECT_EQ(run.exit_status, 2) << arguments[2] << ": " << run.standard_error;
    EXPECT_NE(run.standard_error, "") << arguments[2];
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "report.html")) << arguments[2];
  }
}

}  // namespace
}  // namespace tessalum::authoring
