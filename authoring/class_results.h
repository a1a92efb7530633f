// The students' answers to the exercises, read for a class report from any
// mix of files: results files (the page's "Save my results", `tessalum
// --results`), progress files (`--progress`, replayed to their answers), and
// CSV exports of SCORM interactions (Moodle's interactions report, or one
// row per answer). What does not fit the course is set apart with why.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "authoring/report_course.h"

namespace tessalum::authoring {

struct StudentAnswer {
  int question_no = 0;  // in the exercise lesson, from 1
  char given = ' ';
};

struct StudentRecord {
  std::string name;                    // as the student or the export gave it, else the file's name
  std::string source;                  // the file it came from, and where in it for a CSV
  std::string date;                    // as the file gave it; may be empty
  bool finished = false;               // the score was shown (a CSV cannot say, and counts as finished)
  std::vector<StudentAnswer> answers;  // each question's last answer, in the order first answered
};

struct LeftOut {
  std::string source;
  std::string why;
};

struct ClassResults {
  std::vector<StudentRecord> students;
  std::vector<LeftOut> left_out;
};

// Progress files are replayed on the course's lesson files, which are
// written into `replay_folder` (made if need be) for that.
ClassResults ReadClassResults(const ReportCourse& course, const std::vector<GivenFile>& files,
                              const std::filesystem::path& replay_folder);

}  // namespace tessalum::authoring
