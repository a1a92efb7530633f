// The course a class report is made for: its lesson files, built from the
// sources where they are given (which alone hold the mistakes), their digest
// as the player computes it, and the questions of the exercise lesson with
// their topics, keys and mistakes.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tessalum::authoring {

// A file as the teacher gives it: its name (a path, or a dropped file's
// name) and its bytes.
struct GivenFile {
  std::string name;
  std::string bytes;
};

struct ExerciseQuestion {
  int number = 0;                        // in the lesson, from 1
  std::string topic;                     // as the question names it, "(TOPIC)" or "(TOPIC, ...)"; may be empty
  std::string text;                      // the question's lines before its choices, UTF-8
  char key = 0;                          // the answer record's letter
  std::map<char, std::string> mistakes;  // the @mistake of each wrong letter that has one
};

struct ReportCourse {
  std::string fingerprint;  // of the lesson files, as CourseFingerprint
  std::string exercises;    // the exercise lesson's file name
  std::vector<ExerciseQuestion> questions;
  std::map<std::string, std::string> lessons;  // the lesson files' bytes, by file name
  std::vector<std::string> errors;             // why it cannot be reported on ("BCC.lesson:12: ..."); empty when it can
};

// The course of `files`: for each of the course's lesson names, the source
// NAME.lesson when there is one (the case of the name aside), else the
// lesson file NAME. A source with build errors gives them in `errors`.
ReportCourse CourseOfFiles(const std::vector<GivenFile>& files);

// The lesson files of `course` written into `folder`, for a replay; false,
// with `error` set, when they cannot be.
bool WriteCourseLessons(const ReportCourse& course, const std::filesystem::path& folder, std::string& error);

}  // namespace tessalum::authoring
