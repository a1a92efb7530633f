/*
 * Runs a program on a pseudo-terminal, with the test playing the terminal at the other end. What
 * the program writes gathers in output_, and ReadSome sends the prepared replies as their requests
 * turn up in it. The waiting functions all read through ReadSome, so a request is answered only
 * while the test waits for something. Replies should therefore be registered before the wait in
 * which they are needed.
 */
#include "tests/terminal/fake_terminal.h"

#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include <thread>

namespace tessalum::testing {

namespace {

// Holds for each wait separately, not for the whole run.
constexpr auto kDeadline = std::chrono::seconds(10);
// Asks for the cursor position; a terminal replies with ESC [ row ; column R.
constexpr std::string_view kCursorRequest = "\x1b[6n";

}  // namespace

FakeTerminal::FakeTerminal(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                           const std::filesystem::path& folder, int rows, int columns, int reported_column,
                           const std::vector<std::string>& environment, const ChildSetUp& set_up) {
  // A column of 5 gives the reply "\x1b[1;5R"; zero or less leaves the request unanswered.
  if (reported_column > 0) Answer(std::string(kCursorRequest), "\x1b[1;" + std::to_string(reported_column) + "R");
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  // The size is passed in here so that the program finds it in force from its start.
  child_ = ::forkpty(&master_, nullptr, nullptr, &size);
  if (child_ < 0) throw std::runtime_error("forkpty failed");
  if (child_ == 0) {
    ::setenv("TERM", "xterm", 1);
    ::setenv("LC_ALL", "C.UTF-8", 1);
    // Splits at the first equals sign: "A=b=c" sets A to "b=c". Coming after TERM and LC_ALL, an
    // entry can override them.
    for (const std::string& variable : environment) {
      const std::size_t equals = variable.find('=');
      ::setenv(variable.substr(0, equals).c_str(), variable.substr(equals + 1).c_str(), 1);
    }
    // Runs before the change of folder, so relative paths in it still start from the test's own
    // directory.
    if (set_up) set_up();
    if (::chdir(folder.c_str()) != 0) ::_exit(127);
    ExecProgram(program, arguments);
  }
}

FakeTerminal::~FakeTerminal() {
  if (child_ > 0) {
    ::kill(child_, SIGKILL);
    ::waitpid(child_, nullptr, 0);
  }
  ::close(master_);
}

// Returns the number of bytes read, 0 if none came in time, or -1 when the program's side is
// closed or reading fails.
int FakeTerminal::ReadSome(int timeout_ms) {
  pollfd in{master_, POLLIN, 0};
  if (::poll(&in, 1, timeout_ms) <= 0) return 0;
  char bytes[4096];
  const ssize_t count = ::read(master_, bytes, sizeof bytes);
  if (count <= 0) return -1;
  output_.append(bytes, static_cast<std::size_t>(count));
  for (Reply& answer : answers_) {
    // Each answer keeps its own place in the output. A four-byte request found at 10 moves it to
    // 14, so the request is answered once, even if it arrived in two reads.
    for (std::size_t at; (at = output_.find(answer.request, answer.answered)) != std::string::npos;) {
      answer.answered = at + answer.request.size();
      Type(answer.reply);
    }
  }
  return static_cast<int>(count);
}

void FakeTerminal::Answer(std::string request, std::string reply) {
  answers_.push_back({std::move(request), std::move(reply), 0});
}

bool FakeTerminal::AwaitUntil(const std::function<bool()>& done) {
  const auto end = std::chrono::steady_clock::now() + kDeadline;
  while (!done()) {
    // Short reads of 20 ms let the deadline be checked while the program is silent.
    if (std::chrono::steady_clock::now() >= end || ReadSome(20) < 0) return false;
  }
  return true;
}

bool FakeTerminal::AwaitOutput(std::string_view text, std::size_t from) {
  return AwaitUntil([&] { return output_.find(text, from) != std::string::npos; });
}

void FakeTerminal::Type(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(master_, bytes.data(), bytes.size());
    // Gives up quietly when the program's side can take no more; a lost key shows only in a later
    // wait.
    if (written <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

void FakeTerminal::Resize(int rows, int columns) {
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  ::ioctl(master_, TIOCSWINSZ, &size);
}

std::optional<int> FakeTerminal::AwaitExit() {
  const auto end = std::chrono::steady_clock::now() + kDeadline;
  // Reading goes on while waiting, so that a program with much left to write does not block on a
  // full terminal and fail to exit.
  while (std::chrono::steady_clock::now() < end) {
    // The program's side may close before the program is gone.
    if (ReadSome(20) < 0) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    int status = 0;
    if (::waitpid(child_, &status, WNOHANG) != child_) continue;
    // Tells the destructor that there is no child left to kill or wait for.
    child_ = -1;
    // Collects what the program wrote just before it ended, without waiting for more.
    while (ReadSome(0) > 0) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  // The child still counts as running here, and the destructor will kill it.
  return std::nullopt;
}

void AnswerProbe(FakeTerminal& terminal, std::string_view attributes, std::string_view cell_answer) {
  // Replies go out in order of registration within one read, so the cell size is answered before
  // the attributes when both requests arrive together.
  terminal.Answer(std::string(kCellSizeRequest), std::string(cell_answer));
  terminal.Answer(std::string(kAttributesRequest), std::string(attributes));
}

}  // namespace tessalum::testing
