/*
 * Keeps a child program running on two pipes while the test goes on. Output gathers in output_,
 * whether AwaitOutput reads it or Wait drains it at the end, so the final result holds all that
 * was read. Standard error goes to a file that is read once the child is gone. A pid_ of -1 means
 * that no child is left to signal or wait for.
 */
#include "tests/support/running_program.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <stdexcept>

namespace tessalum::testing {

RunningProgram::RunningProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                               const std::filesystem::path& directory) {
  int input[2];
  int output[2];
  // Without close-on-exec the program would inherit the write end of its own input and never see
  // it end when Finish closes the test's end.
  if (::pipe2(input, O_CLOEXEC) != 0 || ::pipe2(output, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  const std::filesystem::path err = errors_.path() / "stderr";
  pid_ = ::fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    const int err_fd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (err_fd < 0 || ::chdir(directory.c_str()) != 0) ::_exit(127);
    ::dup2(input[0], 0);
    ::dup2(output[1], 1);
    ::dup2(err_fd, 2);
    ExecProgram(program, arguments);
  }
  ::close(input[0]);
  ::close(output[1]);
  input_fd_ = input[1];
  output_fd_ = output[0];
}

RunningProgram::~RunningProgram() {
  // After a Finish or EndBy pid_ is -1, so a number the system may have given to another process
  // is not signalled.
  if (pid_ > 0) EndBy(SIGKILL);
  if (output_fd_ >= 0) ::close(output_fd_);
}

bool RunningProgram::AwaitOutput(std::string_view text, std::chrono::milliseconds deadline) {
  const auto end = std::chrono::steady_clock::now() + deadline;
  // Searches all output so far, so a text split between two reads is found, and one that came
  // earlier succeeds at once.
  while (output_.find(text) == std::string::npos) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    struct pollfd ready {
      output_fd_, POLLIN, 0
    };
    if (left.count() <= 0 || ::poll(&ready, 1, static_cast<int>(left.count())) <= 0) return false;
    char buffer[4096];
    const ssize_t count = ::read(output_fd_, buffer, sizeof buffer);
    // The output has ended or failed, so the answer is no without waiting for the deadline.
    if (count <= 0) return false;
    output_.append(buffer, static_cast<std::size_t>(count));
  }
  return true;
}

BinaryRun RunningProgram::Finish() {
  if (input_fd_ >= 0) ::close(input_fd_);
  input_fd_ = -1;
  return Wait();
}

BinaryRun RunningProgram::EndBy(int signal_number) {
  if (pid_ > 0) ::kill(pid_, signal_number);
  return Finish();
}

BinaryRun RunningProgram::Wait() {
  BinaryRun run;
  // A second call gives an empty run with exit status -1.
  if (pid_ <= 0) return run;
  // The rest of its output, so that it never blocks on a full pipe.
  char buffer[4096];
  ssize_t count = 0;
  // Reads until every holder of the pipe's write end has closed it, which includes children that
  // the program left behind.
  while ((count = ::read(output_fd_, buffer, sizeof buffer)) > 0)
    output_.append(buffer, static_cast<std::size_t>(count));
  int status = 0;
  ::waitpid(pid_, &status, 0);
  pid_ = -1;
  run.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  run.standard_output = output_;
  run.standard_error = WholeFile(errors_.path() / "stderr");
  return run;
}

}  // namespace tessalum::testing
