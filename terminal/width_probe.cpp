#include "terminal/width_probe.h"

#include <curses.h>
#include <term.h>

#include "terminal/terminal_query.h"

namespace tessalum {

namespace {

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

}  // namespace

std::optional<CursorReport> FindCursorReport(std::string_view input) {
  std::optional<ControlReply> reply = FindControlReply(input, "\x1b[", 'R');
  if (!reply || reply->parameters.size() != 2) return std::nullopt;
  return CursorReport{reply->parameters[1], std::move(reply->other_input)};
}

AmbiguousWidth ProbeAmbiguousWidth(int in_fd, int out_fd, std::string& typed, QueryDeadline deadline) {
  const std::optional<ProbeStrings> strings = DescribedStrings(out_fd);
  if (!strings) return AmbiguousWidth::kUnknown;
  std::string input;
  const auto reported = [](std::string_view so_far) { return FindCursorReport(so_far).has_value(); };
  AskTerminal(in_fd, out_fd, "\r" + std::string(kAmbiguousCharacter) + strings->cursor_request,
              "\r" + strings->erase_line, deadline, reported, input);
  const std::optional<CursorReport> report = FindCursorReport(input);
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
