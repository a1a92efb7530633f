// The class report of the editor's site (author/report.html): the page hands
// the module each file dropped on it, the course's lesson sources apart from
// the results, and reads back the report that tessalum-lesson report writes
// of the same files. Progress files are replayed in the module's in-memory
// file system; nothing leaves the page.
#include <emscripten.h>

#include <string>
#include <vector>

#include "authoring/report_page.h"

namespace {

using tessalum::authoring::GivenFile;

std::vector<GivenFile> course_files;
std::vector<GivenFile> result_files;
std::string page;
std::string error;

}  // namespace

extern "C" {

// Forgets the files given so far.
EMSCRIPTEN_KEEPALIVE void TessalumAuthorReportStart() {
  course_files.clear();
  result_files.clear();
}

// One file, named `name`, of `size` bytes at `bytes`: one of the course's
// lessons or their sources when `of_course` is 1, else results.
EMSCRIPTEN_KEEPALIVE void TessalumAuthorReportFile(const char* name, const char* bytes, int size, int of_course) {
  (of_course != 0 ? course_files : result_files).push_back({name, std::string(bytes, static_cast<std::size_t>(size))});
}

// Makes the report of the files given; returns its size, 0 when the course
// cannot be reported on (TessalumAuthorReportError says why).
EMSCRIPTEN_KEEPALIVE int TessalumAuthorReport() {
  tessalum::authoring::ClassReportFile made =
      tessalum::authoring::ClassReportOfFiles(course_files, result_files, "/report-course");
  page = std::move(made.page);
  error = std::move(made.error);
  return static_cast<int>(page.size());
}

EMSCRIPTEN_KEEPALIVE const char* TessalumAuthorReportPage() { return page.c_str(); }
EMSCRIPTEN_KEEPALIVE const char* TessalumAuthorReportError() { return error.c_str(); }
}
