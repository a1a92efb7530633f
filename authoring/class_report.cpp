/*
 * Counts the answers question by question, then builds on those counts: topics add them up, and
 * the mistake list picks out the wrong letters that were chosen. The student summaries go back to
 * the records instead. Question numbers index vectors directly, so they must lie between 1 and the
 * number of course questions. The finished report holds pointers into the course, the results and
 * its own question list.
 */
#include "authoring/class_report.h"

#include <algorithm>

#include "lesson/question_book.h"

namespace tessalum::authoring {

namespace {

bool MoreChosenFirst(const WrongChoice& a, const WrongChoice& b) {
  return a.chosen != b.chosen ? a.chosen > b.chosen : a.letter < b.letter;
}

std::vector<QuestionSummary> SummariesOf(const ReportCourse& course, const ClassResults& results) {
  std::vector<QuestionSummary> summaries;
  for (const ExerciseQuestion& question : course.questions) {
    QuestionSummary summary{&question, 0, 0, {}};
    // A letter nobody chose still gets its entry, with a count of 0, so the list has the same
    // letters whatever the class answered.
    for (char letter = kFirstAnswerLetter; letter <= kLastAnswerLetter; ++letter) {
      if (letter == question.key) continue;
      const auto mistake = question.mistakes.find(letter);
      summary.wrong.push_back({letter, 0, mistake == question.mistakes.end() ? "" : mistake->second});
    }
    summaries.push_back(std::move(summary));
  }
  for (const StudentRecord& student : results.students) {
    for (const StudentAnswer& answer : student.answers) {
      // Question numbers start at 1, so an answer to question 3 is counted in summaries[2].
      QuestionSummary& summary = summaries[static_cast<std::size_t>(answer.question_no) - 1];
      ++summary.answered;
      if (answer.given == summary.question->key) {
        ++summary.right;
        continue;
      }
      const auto wrong = std::find_if(summary.wrong.begin(), summary.wrong.end(),
                                      [&](const WrongChoice& choice) { return choice.letter == answer.given; });
      if (wrong != summary.wrong.end()) ++wrong->chosen;
    }
  }
  for (QuestionSummary& summary : summaries)
    std::stable_sort(summary.wrong.begin(), summary.wrong.end(), MoreChosenFirst);
  return summaries;
}

std::vector<TopicSummary> TopicsOf(const std::vector<QuestionSummary>& questions) {
  std::vector<TopicSummary> topics;
  for (const QuestionSummary& summary : questions) {
    const std::string& name = summary.question->topic;
    auto topic = std::find_if(topics.begin(), topics.end(), [&](const TopicSummary& t) { return t.topic == name; });
    if (topic == topics.end()) topic = topics.insert(topics.end(), TopicSummary{name, 0, 0, 0});
    ++topic->questions;
    topic->answered += summary.answered;
    topic->right += summary.right;
  }
  return topics;
}

StudentSummary SummaryOf(const ReportCourse& course, const StudentRecord& student) {
  StudentSummary summary{&student, 0, {}, {}};
  // One slot more than there are questions lets the question number be the index; slot 0 stays
  // unused, and the loop below starts at 1.
  std::vector<bool> answered(course.questions.size() + 1, false);
  for (const StudentAnswer& answer : student.answers) {
    answered[static_cast<std::size_t>(answer.question_no)] = true;
    if (answer.given == course.questions[static_cast<std::size_t>(answer.question_no) - 1].key) {
      ++summary.right;
    } else {
      summary.wrong.push_back(answer);
    }
  }
  std::sort(summary.wrong.begin(), summary.wrong.end(),
            [](const StudentAnswer& a, const StudentAnswer& b) { return a.question_no < b.question_no; });
  for (std::size_t q = 1; q < answered.size(); ++q) {
    if (!answered[q]) summary.unanswered.push_back(static_cast<int>(q));
  }
  return summary;
}

}  // namespace

ClassReport MakeClassReport(const ReportCourse& course, const ClassResults& results) {
  ClassReport report{&course, &results, SummariesOf(course, results), {}, {}, {}};
  report.topics = TopicsOf(report.questions);
  for (const StudentRecord& student : results.students) report.students.push_back(SummaryOf(course, student));
  // Each mistake points at an element of report.questions, so that vector must be complete before
  // this loop and must not grow afterwards. Moving the report keeps these pointers good, while a
  // copy's mistakes would still point into the original.
  for (const QuestionSummary& summary : report.questions) {
    for (const WrongChoice& choice : summary.wrong) {
      if (choice.chosen > 0) report.mistakes.push_back({&summary, choice});
    }
  }
  // Mistakes with equal counts stay in question order, and within a question in letter order.
  std::stable_sort(report.mistakes.begin(), report.mistakes.end(),
                   [](const ClassMistake& a, const ClassMistake& b) { return a.choice.chosen > b.choice.chosen; });
  return report;
}

}  // namespace tessalum::authoring
