// The class report as one self-contained HTML page: no script, no file or
// address besides itself, the plot drawn in SVG, laid out to print on paper.
#pragma once

#include <string>

#include "authoring/class_report.h"

namespace tessalum::authoring {

std::string ClassReportPage(const ClassReport& report);

struct ClassReportFile {
  std::string page;  // empty, with `error` set, when the course cannot be reported on
  std::string error;
  std::size_t students = 0;
  std::size_t left_out = 0;
};

// The whole way from the files a teacher gives to the page: `course_files`
// the course's lesson sources (or lesson files), `result_files` the results
// in any of the forms class_results.h reads.
ClassReportFile ClassReportOfFiles(const std::vector<GivenFile>& course_files,
                                   const std::vector<GivenFile>& result_files,
                                   const std::filesystem::path& replay_folder);

}  // namespace tessalum::authoring
