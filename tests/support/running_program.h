// A program run alongside the test, which holds its standard input open:
// for what one run does while another is still going on.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/run_binary.h"

namespace tessalum::testing {

class RunningProgram {
 public:
  // Starts `program` with `arguments` in `directory`, its standard input a
  // pipe from the test and its standard output a pipe to it.
  RunningProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                 const std::filesystem::path& directory);
  // Kills the program if it still runs.
  ~RunningProgram();
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;

  // Reads its standard output until it holds `text` or `deadline` passes;
  // says whether it came.
  bool AwaitOutput(std::string_view text, std::chrono::milliseconds deadline = std::chrono::seconds(20));
  // Closes its standard input and waits for it to end.
  BinaryRun Finish();
  // Sends `signal_number` and waits for it to end.
  BinaryRun EndBy(int signal_number);

 private:
  BinaryRun Wait();

  pid_t pid_ = -1;
  int input_fd_ = -1;
  int output_fd_ = -1;
  std::string output_;
  TemporaryFolder errors_;
};

}  // namespace tessalum::testing
