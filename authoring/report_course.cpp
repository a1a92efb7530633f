/*
 * Turns the files a teacher gives into the course that a report is made on. Each lesson's bytes
 * come from a compiled source or, failing that, a built lesson file; the fingerprint and the
 * exercise questions are then worked out from those bytes. Mistakes are added last, because they
 * come from the compiler's notes and are filed by question number. Problems gather in `errors`,
 * which a caller has to check before relying on the questions or the fingerprint.
 */
#include "authoring/report_course.h"

#include <algorithm>
#include <cctype>
#include <fstream>

#include "authoring/source_reader.h"
#include "console/cp437.h"
#include "lesson/lesson_kinds.h"
#include "lesson/question_book.h"
#include "lesson/record.h"
#include "shell/progress.h"

namespace tessalum::authoring {

namespace {

constexpr std::string_view kSourceExtension = ".lesson";

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    // toupper is undefined for negative values, which a plain char above 127 can be, hence the
    // casts.
    return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
  });
}

// Only the last part of a given path counts, and the first match wins. The pointer leads into
// `files`, so it holds only as long as that vector is unchanged.
const GivenFile* FileNamed(const std::vector<GivenFile>& files, const std::string& name) {
  for (const GivenFile& file : files) {
    if (SameNameIgnoringCase(std::filesystem::path(file.name).filename().string(), name)) return &file;
  }
  return nullptr;
}

std::string Utf8OfRecord(std::string_view record) {
  const std::size_t end = record.find_last_not_of(' ');
  // A blank record has no last non-space character, so npos has to become an empty view rather
  // than a length.
  record = end == std::string_view::npos ? std::string_view() : record.substr(0, end + 1);
  std::string text;
  for (const char code : record) AppendUtf8(text, Cp437ToUnicode(static_cast<unsigned char>(code)));
  return text;
}

// Leading spaces are allowed: "  B. 12" is a choice, while "B.12" and "B 12" are not.
bool IsChoiceLine(std::string_view line) {
  const std::size_t start = line.find_first_not_of(' ');
  if (start == std::string_view::npos) return false;
  line.remove_prefix(start);
  return line.size() >= 3 && IsAnswerLetter(line[0]) && line[1] == '.' && line[2] == ' ';
}

// "12. (PERCENT, HARD)" names the topic PERCENT; the rest of the line, and
// the lines after it, are the question.
std::string TopicOf(std::string_view first_line, std::string& rest) {
  // Without a '(' the second search starts at npos and finds nothing either, so the whole line
  // becomes question text and the topic stays empty.
  const std::size_t open = first_line.find('(');
  const std::size_t close = first_line.find(')', open);
  if (open == std::string_view::npos || close == std::string_view::npos) {
    rest = first_line;
    return "";
  }
  rest = first_line.substr(close + 1);
  const std::string_view inside = first_line.substr(open + 1, close - open - 1);
  // Without a comma, find gives npos and substr keeps everything between the parentheses.
  return std::string(inside.substr(0, inside.find(',')));
}

// Runs of spaces shrink to one, and a line joins the text before it with one space: "  is   40"
// added to "What" gives "What is 40".
void AppendWords(std::string& text, std::string_view line) {
  std::size_t at = 0;
  while ((at = line.find_first_not_of(' ', at)) != std::string_view::npos) {
    const std::size_t end = std::min(line.find(' ', at), line.size());
    if (!text.empty()) text += ' ';
    text += line.substr(at, end - at);
    at = end;
  }
}

// Walks the lesson in whole records; a shorter tail is not read. A question record opens a new
// entry, and plain lines go to its text until the first choice or the answer record sets
// in_choices. Records before the first question are skipped, so questions.back() always has an
// entry to work on.
std::vector<ExerciseQuestion> QuestionsOf(const std::string& bytes) {
  std::vector<ExerciseQuestion> questions;
  bool in_choices = false;
  bool first_line = false;
  for (std::size_t at = 0; at + kRecordLength <= bytes.size(); at += kRecordLength) {
    const std::string_view record = std::string_view(bytes).substr(at, kRecordLength);
    if (IsQuestionRecord(record)) {
      questions.push_back({static_cast<int>(questions.size()) + 1, "", "", 0, {}});
      in_choices = false;
      first_line = true;
    } else if (questions.empty()) {
      continue;
    } else if (FieldText(record, field::kTag) == tag::kAnswer) {
      questions.back().key = FieldText(record, field::kAnswerLetter)[0];
      in_choices = true;
    } else if (!IsCommandRecord(record) && !in_choices) {
      const std::string line = Utf8OfRecord(record);
      if (IsChoiceLine(line)) {
        in_choices = true;
      } else if (first_line) {
        std::string rest;
        questions.back().topic = TopicOf(line, rest);
        AppendWords(questions.back().text, rest);
        first_line = false;
      } else {
        AppendWords(questions.back().text, line);
      }
    }
  }
  return questions;
}

// The exercise lesson is recognised by its kind: the first in course order that has a review after
// it.
std::optional<std::string> ExerciseLessonName() {
  for (const std::string_view name : CourseLessonNames()) {
    if (LessonKindNamed(name).review_after) return std::string(name);
  }
  return std::nullopt;
}

}  // namespace

ReportCourse CourseOfFiles(const std::vector<GivenFile>& files) {
  ReportCourse course;
  std::vector<SourceNote> exercise_notes;
  const std::string exercises = ExerciseLessonName().value_or("");
  course.exercises = exercises;
  for (const std::string_view view : CourseLessonNames()) {
    const std::string name(view);
    if (const GivenFile* source = FileNamed(files, name + std::string(kSourceExtension))) {
      CompiledLesson compiled = CompileSource(source->bytes);
      for (const SourceError& error : compiled.errors) {
        course.errors.push_back(source->name + ":" + std::to_string(error.line) + ": " + error.message);
      }
      // Bytes are stored even when the source had errors, so the remaining lessons are still
      // compiled and their errors reported in the same pass.
      course.lessons[name] = std::move(compiled.bytes);
      // Only a source gives notes; an exercise lesson given as a built file leaves the mistakes
      // empty.
      if (name == exercises) exercise_notes = std::move(compiled.notes);
    } else if (const GivenFile* built = FileNamed(files, name)) {
      course.lessons[name] = built->bytes;
    }
  }
  if (!course.lessons.contains(exercises)) {
    course.errors.push_back("the exercise lesson " + exercises + " is not there, as a source " + exercises +
                            std::string(kSourceExtension) + " or a lesson file " + exercises);
    return course;
  }
  course.fingerprint = CourseFingerprintOf([&course](std::string_view name) -> std::optional<std::string> {
    const auto lesson = course.lessons.find(std::string(name));
    if (lesson == course.lessons.end()) return std::nullopt;
    return lesson->second;
  });
  course.questions = QuestionsOf(course.lessons[exercises]);
  for (const SourceNote& note : exercise_notes) {
    // Question 3 is at index 2. A number of 0 wraps round to the largest size_t, which the bounds
    // check below turns away.
    const std::size_t index = static_cast<std::size_t>(note.place.question_no) - 1;
    if (note.form == "mistake" && index < course.questions.size()) {
      course.questions[index].mistakes[note.choice] = note.text;
    }
  }
  return course;
}

// `folder` has to exist already, since opening a file creates no directories. Files of the same
// name are overwritten, and a failure leaves the ones written before it in place.
bool WriteCourseLessons(const ReportCourse& course, const std::filesystem::path& folder, std::string& error) {
  for (const auto& [name, bytes] : course.lessons) {
    std::ofstream file(folder / name, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Flushing first pushes the buffered bytes out, so a failed write shows here and not unnoticed
    // in the destructor.
    if (!file.flush()) {
      error = "cannot write the lesson file " + (folder / name).string() + " to replay progress on";
      return false;
    }
  }
  return true;
}

}  // namespace tessalum::authoring
