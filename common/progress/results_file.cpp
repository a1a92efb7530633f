/*
 * Keeps a student's results in a file: each shown score goes to the recorder first, and the whole
 * file is then replaced with what the recorder holds. A separate check of the path, made before
 * the run, refuses one where something else already stands.
 */
#include "common/progress/results_file.h"

#include <fstream>
#include <system_error>

#include "common/files/output_file.h"
#include "console/escaped_text.h"
#include "console/run_end.h"
#include "shell/progress.h"

namespace tessalum {

ResultsFile::ResultsFile(ResultsRequest request)
    : ResultsRecorder(CourseFingerprint(".")), request_(std::move(request)) {}

void ResultsFile::ScoreShown(const ShownScore& score) {
  ResultsRecorder::ScoreShown(score);
  // The name goes on a copy; the recorder's own results stay as they are.
  StudentResults kept = results();
  kept.name = request_.name;
  std::string error;
  if (!WriteFileWhole(request_.file, ResultsText(kept), OutputTarget::kRegularOnly, error)) {
    throw RunEnd{kExitFatal, "cannot write the results: " + error};
  }
}

std::optional<ResultsFile> ResultsFileFor(const std::optional<ResultsRequest>& request) {
  if (!request) return std::nullopt;
  return ResultsFile(*request);
}

std::optional<ResultsRequest> ResultsRequestNamed(const char* file, const char* name) {
  if (file == nullptr) return std::nullopt;
  return ResultsRequest{file, name == nullptr ? "" : name};
}

std::string CheckResultsFile(const std::filesystem::path& path) {
  std::error_code code;
  // Links are not followed, so even a link to a results file is refused, as is a path whose type
  // cannot be found out.
  const std::filesystem::file_status status = std::filesystem::symlink_status(path, code);
  if (status.type() == std::filesystem::file_type::not_found) return "";
  std::string start(64, '\0');
  if (status.type() == std::filesystem::file_type::regular) {
    std::ifstream file(path, std::ios::binary);
    file.read(start.data(), static_cast<std::streamsize>(start.size()));
    // A file shorter than 64 bytes is judged by what was read, without the zero filling.
    start.resize(static_cast<std::size_t>(file.gcount()));
    if (LooksLikeResults(start)) return "";
  }
  return EscapedBytes(path.string()) + " is not a results file; it is left as it is: give another --results";
}

}  // namespace tessalum
