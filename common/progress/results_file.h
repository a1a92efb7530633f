// The file of `tessalum --results=FILE [--name=TEXT]`: the student's results
// of the exercise lesson (shell/results.h), written whole each time its
// summary is shown, for the teacher's class report.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "shell/results.h"

namespace tessalum {

struct ResultsRequest {
  std::filesystem::path file;
  std::string name;  // who the results are of, as --name gave it
};

class ResultsFile final : public ResultsRecorder {
 public:
  // For the lesson files of the run's folder, the current one.
  explicit ResultsFile(ResultsRequest request);
  // Throws RunEnd, status 1, when the file cannot be written: the student
  // must not leave believing the results are kept.
  void ScoreShown(const ShownScore& score) override;

 private:
  ResultsRequest request_;
};

std::optional<ResultsFile> ResultsFileFor(const std::optional<ResultsRequest>& request);

// The request a module's entry was given (null `file` for none).
std::optional<ResultsRequest> ResultsRequestNamed(const char* file, const char* name);

// Checks FILE before a front-end starts: empty when the run may write it
// (it is not there yet, or it holds results, which a new summary replaces);
// otherwise why it must be left as it is.
std::string CheckResultsFile(const std::filesystem::path& path);

}  // namespace tessalum
