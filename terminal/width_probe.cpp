#include "terminal/width_probe.h"

#include <curses.h>
#include <poll.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>

namespace tessalum {

namespace {

constexpr auto kAnswerWait = std::chrono::milliseconds(300);
// "←" (U+2190), of ambiguous width, in UTF-8.
constexpr std::string_view kAmbiguousCharacter = "\xE2\x86\x90";

struct ProbeStrings {
  std::string cursor_request;
  std::string erase_line;
};

// The cursor position request and the line erase of the terminal's
// description, if it has both.
std::optional<ProbeStrings> DescribedStrings(int out_fd) {
  int error = 0;
  if (setupterm(nullptr, out_fd, &error) != OK) return std::nullopt;
  auto capability = [](const char* name) -> std::optional<std::string> {
    std::string writable(name);
    const char* value = tigetstr(writable.data());
    if (value == nullptr || value == reinterpret_cast<char*>(-1)) return std::nullopt;
    return std::string(value);
  };
  const std::optional<std::string> request = capability("u7");
  const std::optional<std::string> erase = capability("el");
  del_curterm(cur_term);
  if (!request || !erase) return std::nullopt;
  return ProbeStrings{*request, *erase};
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// Reads until a cursor report has come or the wait is over.
std::optional<CursorReport> AwaitReport(int in_fd, std::string& input) {
  const auto deadline = std::chrono::steady_clock::now() + kAnswerWait;
  for (;;) {
    if (std::optional<CursorReport> report = FindCursorReport(input)) return report;
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return std::nullopt;
    pollfd in{in_fd, POLLIN, 0};
    if (::poll(&in, 1, static_cast<int>(left.count())) <= 0) continue;
    char bytes[64];
    const ssize_t count = ::read(in_fd, bytes, sizeof bytes);
    if (count <= 0) return std::nullopt;
    input.append(bytes, static_cast<std::size_t>(count));
  }
}

// The decimal number at input[at], advancing at past it; no terminal needs
// more than four digits.
std::optional<int> ReadNumber(std::string_view input, std::size_t& at) {
  const std::size_t first = at;
  int value = 0;
  while (at < input.size() && at - first < 4 && input[at] >= '0' && input[at] <= '9') {
    value = value * 10 + (input[at++] - '0');
  }
  if (at == first) return std::nullopt;
  return value;
}

}  // namespace

std::optional<CursorReport> FindCursorReport(std::string_view input) {
  for (std::size_t start = input.find("\x1b["); start != std::string_view::npos;
       start = input.find("\x1b[", start + 1)) {
    std::size_t at = start + 2;
    if (!ReadNumber(input, at) || at >= input.size() || input[at++] != ';') continue;
    const std::optional<int> column = ReadNumber(input, at);
    if (!column || at >= input.size() || input[at] != 'R') continue;
    std::string other(input.substr(0, start));
    other.append(input.substr(at + 1));
    return CursorReport{*column, std::move(other)};
  }
  return std::nullopt;
}

AmbiguousWidth ProbeAmbiguousWidth(int in_fd, int out_fd, std::string& typed) {
  const std::optional<ProbeStrings> strings = DescribedStrings(out_fd);
  termios saved{};
  if (!strings || ::tcgetattr(in_fd, &saved) != 0) return AmbiguousWidth::kUnknown;
  termios quiet = saved;
  quiet.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
  quiet.c_cc[VMIN] = 1;
  quiet.c_cc[VTIME] = 0;
  // TCSANOW, not TCSAFLUSH: keys typed already must stay.
  ::tcsetattr(in_fd, TCSANOW, &quiet);
  std::string input;
  std::optional<CursorReport> report;
  if (WriteAll(out_fd, "\r" + std::string(kAmbiguousCharacter) + strings->cursor_request)) {
    report = AwaitReport(in_fd, input);
  }
  WriteAll(out_fd, "\r" + strings->erase_line);
  ::tcsetattr(in_fd, TCSANOW, &saved);
  if (!report) {
    typed += input;
    return AmbiguousWidth::kUnknown;
  }
  typed += report->other_input;
  // The character went in at column 1; a terminal that does not decode UTF-8
  // shows its three bytes as three characters.
  switch (report->column) {
    case 2: return AmbiguousWidth::kNarrow;
    case 3: return AmbiguousWidth::kWide;
    case 4: return AmbiguousWidth::kNotDecoded;
    default: return AmbiguousWidth::kUnknown;
  }
}

}  // namespace tessalum
