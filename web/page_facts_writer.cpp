// Run by the build (under Node): writes the facts of the C++ that the page
// needs, each from where the C++ keeps it, so that no JavaScript types one
// out again. `page_facts_writer FACTS_JS WORKER_FACTS_CMAKE` writes the ES
// module facts.js for the page and the editor, and the service worker's
// deadlines for site_files.cmake, which writes the worker.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "console/bell.h"
#include "console/screen.h"
#include "lesson/figure_descriptions.h"
#include "lesson/lesson_kinds.h"
#include "lesson/question_book.h"
#include "shell/progress.h"
#include "web/fetch_deadlines.h"

namespace {

// The shortest decimal that reads back as `value`, as JavaScript writes it.
std::string JsNumber(double value) {
  // Seventeen digits with a sign, a point and an exponent such as e-308 take 24 characters and the
  // closing NUL, so 32 hold the longest text.
  char text[32];
  // A whole value goes out as an integer, so 800.0 is written 800 and not 8e+02, which %g would
  // give at one digit.
  if (value == static_cast<long long>(value)) return std::to_string(static_cast<long long>(value));
  // Tries one more significant digit each time: 0.25 gives 0.2 at one digit, which reads back as
  // another number, then 0.25 at two, which is returned. Seventeen digits identify any double, so
  // the loop needs no end condition of its own.
  for (int digits = 1;; ++digits) {
    std::snprintf(text, sizeof text, "%.*g", digits, value);
    if (digits == 17 || std::strtod(text, nullptr) == value) return text;
  }
}

// The lesson's part of the course, as the lesson editor names it.
std::string_view ChoiceName(tessalum::AlgebraLesson choice) {
  // With no default case, a compiler that checks switches over enums can warn when a part is added
  // without a name here.
  switch (choice) {
    case tessalum::AlgebraLesson::kNone: return "";
    case tessalum::AlgebraLesson::kDefinitions: return "definitions";
    case tessalum::AlgebraLesson::kGuidedExamples: return "guided examples";
    case tessalum::AlgebraLesson::kExercises: return "exercises";
  }
  return "";
}

// Names and suffixes go between single quotes unescaped, so none may hold a quote, a backslash or
// a line break.
void WritePageFacts(std::ostream& out) {
  out << "// Written by the build from the C++ (web/page_facts_writer.cpp): the facts\n"
         "// of the player that the page needs. Not to be edited.\n";
  out << "export const kScreenWidth = " << tessalum::Screen::kWidth << ";\n";
  out << "export const kScreenHeight = " << tessalum::Screen::kHeight << ";\n";
  out << "export const kBell = Object.freeze({ frequencyHz: " << JsNumber(tessalum::kBellFrequencyHz)
      << ", durationSeconds: " << JsNumber(tessalum::kBellDurationSeconds)
      << ", level: " << JsNumber(tessalum::kBellLevel) << ", fadeSeconds: " << JsNumber(tessalum::kBellFadeSeconds)
      << " });\n";
  out << "// The course's lessons in the menu's order, with the part of the course each is.\n";
  out << "export const kLessons = Object.freeze([\n";
  for (const std::string_view name : tessalum::CourseLessonNames()) {
    // Object.freeze is shallow, so each lesson is frozen as well as the list.
    out << "  Object.freeze({ name: '" << name << "', choice: '"
        << ChoiceName(tessalum::LessonKindNamed(name).detail_choice) << "' }),\n";
  }
  out << "]);\n";
  // Derived in JavaScript from kLessons, so the two lists cannot differ; it must come after
  // kLessons, a const that cannot be read before its own line has run.
  out << "export const kLessonNames = Object.freeze(kLessons.map((lesson) => lesson.name));\n";
  out << "// Beside each lesson file: the descriptions of its figures, a file a lesson may lack.\n";
  out << "export const kFigureDescriptionsSuffix = '" << tessalum::kFigureDescriptionsSuffix << "';\n";
  out << "// The letters a question can be answered with.\n";
  out << "export const kAnswerLetters = Object.freeze([";
  for (char letter = tessalum::kFirstAnswerLetter; letter <= tessalum::kLastAnswerLetter; ++letter) {
    out << (letter == tessalum::kFirstAnswerLetter ? "'" : ", '") << letter << "'";
  }
  out << "]);\n";
  out << "export const kLessonFetchDeadlineMs = " << tessalum::kLessonFetchDeadlineMs << ";\n";
  out << "export const kProgramCheckDeadlineMs = " << tessalum::kProgramCheckDeadlineMs << ";\n";
  out << "export const kModuleFetchDeadlineMs = " << tessalum::kModuleFetchDeadlineMs << ";\n";
  out << "export const kCachedVersionQuery = '" << tessalum::kCachedVersionQuery << "';\n";
  out << "export const kLongestProgressText = " << tessalum::kLongestProgressText << ";\n";
  out << "export const kRecordStoreDeadlineMs = " << tessalum::kRecordStoreDeadlineMs << ";\n";
}

void WriteWorkerFacts(std::ostream& out) {
  out << "set(WORKER_PAGE_DEADLINE_MS " << tessalum::kWorkerPageDeadlineMs << ")\n";
  out << "set(WORKER_LESSON_DEADLINE_MS " << tessalum::kWorkerLessonDeadlineMs << ")\n";
  // Written without quotes, so the query must stay a single CMake argument: no spaces, semicolons
  // or parentheses.
  out << "set(WORKER_CACHED_VERSION_QUERY " << tessalum::kCachedVersionQuery << ")\n";
  // The double quotes make the whole list one CMake string, such as "'a', 'b'", whose text already
  // reads as the elements of a JavaScript array.
  out << "set(WORKER_LESSON_NAMES \"";
  const char* separator = "";
  for (const std::string_view name : tessalum::CourseLessonNames()) {
    out << separator << "'" << name << "'";
    separator = ", ";
  }
  out << "\")\n";
}

// If the file cannot be opened the stream is already failed and the writes do nothing, so one test
// at the end covers opening, writing and closing.
bool WriteFile(const char* path, void (*write)(std::ostream&)) {
  std::ofstream out(path, std::ios::binary);
  write(out);
  // Closing flushes what is still buffered, so a full disk shows in the test that follows.
  out.close();
  if (out) return true;
  std::cerr << "page_facts_writer: cannot write " << path << "\n";
  // Leaves no half-written file behind for a later build step to take as complete.
  std::remove(path);
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: page_facts_writer FACTS_JS WORKER_FACTS_CMAKE\n";
    return 2;
  }
  // The second file is not attempted once the first has failed.
  return WriteFile(argv[1], WritePageFacts) && WriteFile(argv[2], WriteWorkerFacts) ? 0 : 1;
}
