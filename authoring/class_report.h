// What a class report says, worked out from the course and the students'
// answers: the score of each student, the answers to each question with the
// mistake each wrong letter shows, and the share right of each topic.
#pragma once

#include <string>
#include <vector>

#include "authoring/class_results.h"
#include "authoring/report_course.h"

namespace tessalum::authoring {

struct WrongChoice {
  char letter = ' ';
  int chosen = 0;       // how many students chose it
  std::string mistake;  // what it shows; empty when the source names none
};

struct QuestionSummary {
  const ExerciseQuestion* question = nullptr;
  int answered = 0;
  int right = 0;
  std::vector<WrongChoice> wrong;  // each wrong letter, the most chosen first
};

struct TopicSummary {
  std::string topic;
  int questions = 0;
  int answered = 0;
  int right = 0;
};

struct StudentSummary {
  const StudentRecord* student = nullptr;
  int right = 0;
  std::vector<StudentAnswer> wrong;  // in question order
  std::vector<int> unanswered;       // question numbers
};

// A mistake as the class made it: which question, which letter, how many.
struct ClassMistake {
  const QuestionSummary* question = nullptr;
  WrongChoice choice;
};

struct ClassReport {
  const ReportCourse* course = nullptr;
  const ClassResults* results = nullptr;
  std::vector<QuestionSummary> questions;
  std::vector<TopicSummary> topics;  // in the order the questions first name them
  std::vector<StudentSummary> students;
  std::vector<ClassMistake> mistakes;  // every wrong letter chosen, the most chosen first
};

// Refers to `course` and `results`, which must outlive it.
ClassReport MakeClassReport(const ReportCourse& course, const ClassResults& results);

}  // namespace tessalum::authoring
