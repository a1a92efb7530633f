/*
 * Builds the course's constant lesson table and searches it by menu letters or by file name; the
 * first match wins.
 */
#include "lesson/lesson_kinds.h"

namespace tessalum {

namespace {

// Each entry of the included list becomes one row, and the macro adds the enum names to its choice
// and hint.
constexpr LessonKind kLessonKinds[] = {
#define TESSALUM_LESSON(name, main_letter, detail_letter, choice, hint, review_after) \
  {name, main_letter, detail_letter, AlgebraLesson::choice, Hint::hint, review_after},
#include "lesson/course_lessons.inc"
#undef TESSALUM_LESSON
};

}  // namespace

std::optional<LessonKind> LessonKindOf(char main_letter, char detail_letter) {
  for (const LessonKind& kind : kLessonKinds) {
    if (kind.main_letter == main_letter && kind.detail_letter == detail_letter) return kind;
  }
  return std::nullopt;
}

LessonKind LessonKindNamed(std::string_view file_name) {
  for (const LessonKind& kind : kLessonKinds) {
    if (kind.file_name == file_name) return kind;
  }
  // The name is a view, so the caller's characters must outlive the result.
  return {file_name, ' ', ' ', AlgebraLesson::kNone, Hint::kLesson, false};
}

std::vector<std::string_view> CourseLessonNames() {
  std::vector<std::string_view> names;
  for (const LessonKind& kind : kLessonKinds) names.push_back(kind.file_name);
  return names;
}

}  // namespace tessalum
