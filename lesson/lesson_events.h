// What the lesson player tells whoever reports a student's results (in the
// browser, the page tells the school's learning management system): the
// answers and the score of the lesson that ends with a score. The player
// behaves the same whatever is done with them.
#pragma once

#include <string>

namespace tessalum {

struct JudgedAnswer {
  std::string lesson;   // the lesson file's name
  int question_no = 0;  // the question's number in the lesson, from 1
  char given = ' ';     // the letter the student typed
  char correct = ' ';   // the letter of the answer record
  bool right = false;
};

struct ShownScore {
  int correct = 0;
  int incorrect = 0;
  int unanswered = 0;
};

class LessonEvents {
 public:
  virtual ~LessonEvents() = default;
  // A question of the scored lesson was answered and its verdict shown.
  virtual void AnswerJudged(const JudgedAnswer&) {}
  // The scored lesson's summary is on the screen, with these counts.
  virtual void ScoreShown(const ShownScore&) {}
};

}  // namespace tessalum
