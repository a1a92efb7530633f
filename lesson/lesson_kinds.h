// The lessons of the course and how each is played: the one table that the
// menu and the authors' tools read.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "console/console.h"

namespace tessalum {

// The lesson chosen on the algebra detail page, as the question prompt needs
// to know it; kNone for a lesson chosen elsewhere.
enum class AlgebraLesson { kNone, kDefinitions, kGuidedExamples, kExercises };

// The guided examples walk through their questions: they cannot be omitted,
// and Back works during the question.
constexpr bool OmittingAllowed(AlgebraLesson lesson) { return lesson != AlgebraLesson::kGuidedExamples; }

struct LessonKind {
  std::string_view file_name;
  char main_letter;    // the entry of the main page that leads to it
  char detail_letter;  // its entry on that detail page
  AlgebraLesson detail_choice;
  Hint nav_hint;      // the hint of row 24 while it plays
  bool review_after;  // followed by the review of unanswered questions and the score
};

std::optional<LessonKind> LessonKindOf(char main_letter, char detail_letter);
// The course's lesson of that name, or else a lesson played as those of the
// user's guide are.
LessonKind LessonKindNamed(std::string_view file_name);
// The file names of the course's lessons, in the table's order.
std::vector<std::string_view> CourseLessonNames();

}  // namespace tessalum
