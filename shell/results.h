// A student's results of the exercise lesson, as a file the student hands
// in without a learning management system (`tessalum --results=FILE`, the
// page's "Save my results"): which lesson files they were made on, who, when,
// every answer in the order given and the summary's counts.
//
//   tessalum results 1
//   course FINGERPRINT            the lesson files (CourseFingerprint)
//   name TEXT                     as the student gave it; may be empty
//   date YYYY-MM-DDTHH:MM:SSZ     when the summary was shown, in UTC
//   answer LESSON QUESTION GIVEN CORRECT
//   ...                           one line for each answer judged
//   score CORRECT INCORRECT UNANSWERED
//
// Lines end with a newline; the name is UTF-8 with no control characters.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lesson/lesson_events.h"

namespace tessalum {

struct StudentResults {
  std::string fingerprint;
  std::string name;
  std::string date;
  std::vector<JudgedAnswer> answers;
  std::optional<ShownScore> score;  // absent until the summary was shown
};

std::string ResultsText(const StudentResults& results);

// The results a text holds; nullopt, with `error` set to why in a few words,
// when it is not a whole results text.
std::optional<StudentResults> ReadResults(std::string_view text, std::string& error);

// True when a text begins as a results text does, whole or damaged.
bool LooksLikeResults(std::string_view text);

// A name as the results keep it: control characters (a newline above all)
// become blanks, and blanks at either end go.
std::string ResultsName(std::string_view typed);

// The time now as the results write it.
std::string ResultsDateNow();

// Hears one play of the exercise lesson: a new play starts with its first
// answer after a summary, or when a question already answered is answered
// again (the lesson started over).
class ResultsRecorder : public LessonEvents {
 public:
  explicit ResultsRecorder(std::string fingerprint) { results_.fingerprint = std::move(fingerprint); }
  void AnswerJudged(const JudgedAnswer& answer) override;
  void ScoreShown(const ShownScore& score) override;
  // The play's results so far; `score` is set once its summary was shown.
  const StudentResults& results() const { return results_; }

 private:
  StudentResults results_;
};

}  // namespace tessalum
