#include "terminal/terminal_query.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>

namespace tessalum {

namespace {

constexpr auto kAnswerWait = std::chrono::milliseconds(300);
// No answer of a terminal needs more digits in a number.
constexpr std::size_t kMostDigits = 5;
// Input read while the questions wait for their answers: bytes past this
// stay with the terminal and are read later, as keys, so that a paste or a
// flood during start-up costs no more memory or time than this.
constexpr std::size_t kMostInput = 4096;

// Reads until `answered` holds or the deadline is over.
void AwaitAnswer(int in_fd, QueryDeadline deadline, const std::function<bool(std::string_view)>& answered,
                 std::string& input) {
  for (;;) {
    if (answered(input) || input.size() >= kMostInput) return;
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return;
    pollfd in{in_fd, POLLIN, 0};
    if (::poll(&in, 1, static_cast<int>(left.count())) <= 0) continue;
    char bytes[256];
    const ssize_t count = ::read(in_fd, bytes, std::min(sizeof bytes, kMostInput - input.size()));
    if (count <= 0) return;
    input.append(bytes, static_cast<std::size_t>(count));
  }
}

// The parameters at input[at] up to `final`, advancing `at` past it.
std::optional<std::vector<int>> ReadParameters(std::string_view input, std::size_t& at, char final) {
  std::vector<int> parameters;
  for (;;) {
    const std::size_t first = at;
    int value = 0;
    while (at < input.size() && at - first < kMostDigits && input[at] >= '0' && input[at] <= '9') {
      value = value * 10 + (input[at++] - '0');
    }
    if (at == first || at >= input.size()) return std::nullopt;
    parameters.push_back(value);
    if (input[at] == final) {
      ++at;
      return parameters;
    }
    if (input[at++] != ';') return std::nullopt;
  }
}

}  // namespace

QueryDeadline QueryDeadlineFromNow() { return std::chrono::steady_clock::now() + kAnswerWait; }

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

QuietInput::QuietInput(int fd) : fd_(fd) {
  if (::tcgetattr(fd, &found_) != 0) return;
  saved_ = true;
  termios quiet = found_;
  quiet.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
  quiet.c_cc[VMIN] = 1;
  quiet.c_cc[VTIME] = 0;
  // TCSANOW, not TCSAFLUSH: keys typed already must stay.
  ::tcsetattr(fd, TCSANOW, &quiet);
}

void QuietInput::Restore() {
  if (saved_) ::tcsetattr(fd_, TCSANOW, &found_);
  saved_ = false;
}

bool AskTerminal(int in_fd, int out_fd, std::string_view question, std::string_view afterwards, QueryDeadline deadline,
                 const std::function<bool(std::string_view)>& answered, std::string& input) {
  QuietInput quiet(in_fd);
  if (!quiet.quiet()) return false;
  const bool asked = WriteAll(out_fd, question);
  if (asked) AwaitAnswer(in_fd, deadline, answered, input);
  WriteAll(out_fd, afterwards);
  return asked;
}

std::optional<ControlReply> FindControlReply(std::string_view input, std::string_view introducer, char final) {
  for (std::size_t start = input.find(introducer); start != std::string_view::npos;
       start = input.find(introducer, start + 1)) {
    std::size_t at = start + introducer.size();
    std::optional<std::vector<int>> parameters = ReadParameters(input, at, final);
    if (!parameters) continue;
    std::string other(input.substr(0, start));
    other.append(input.substr(at));
    return ControlReply{std::move(*parameters), std::move(other)};
  }
  return std::nullopt;
}

}  // namespace tessalum
