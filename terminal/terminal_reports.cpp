/*
 * Filters terminal answers out of the input in one pass from front to back. At each position
 * ReportLength picks a parser by the two opening characters; a length above 0 is skipped whole,
 * while 0 keeps that single input and moves on by one. Key codes never count as characters, so a
 * decoded arrow key is kept.
 */
#include "terminal/terminal_reports.h"

#include <string_view>

namespace tessalum {

namespace {

constexpr wint_t kEscape = 0x1b;
// The final characters of the reports that the questions bring: device
// attributes, cursor position, window sizes.
constexpr std::string_view kReportFinals = "cRt";

bool IsCharacter(const TerminalInput& input, wint_t character) {
  return !input.is_key_code && input.value == character;
}

bool IsDigit(const TerminalInput& input) { return !input.is_key_code && input.value >= '0' && input.value <= '9'; }

// The length of a control sequence report at inputs[start], or 0.
std::size_t ControlReportLength(const std::vector<TerminalInput>& inputs, std::size_t start) {
  // For ESC [ 2 4 ; 8 0 R from index 0, the parameters start at 2 and R is at 7, giving a length
  // of 8.
  std::size_t at = start + 2;
  if (at < inputs.size() && (IsCharacter(inputs[at], '?') || IsCharacter(inputs[at], '>'))) ++at;
  const std::size_t parameters = at;
  while (at < inputs.size() && (IsDigit(inputs[at]) || IsCharacter(inputs[at], ';'))) ++at;
  // The range check comes before the narrowing to char, where 0x163 could turn into 'c'.
  if (at == parameters || at >= inputs.size() || inputs[at].is_key_code || inputs[at].value > 0x7f) return 0;
  if (kReportFinals.find(static_cast<char>(inputs[at].value)) == std::string_view::npos) return 0;
  return at + 1 - start;
}

// The length of a kitty graphics answer at inputs[start], or 0.
std::size_t GraphicsReportLength(const std::vector<TerminalInput>& inputs, std::size_t start) {
  if (start + 2 >= inputs.size() || !IsCharacter(inputs[start + 2], 'G')) return 0;
  for (std::size_t at = start + 3; at + 1 < inputs.size(); ++at) {
    if (inputs[at].is_key_code) return 0;
    // The first ESC after the G must begin the closing ESC \, or nothing is skipped.
    if (IsCharacter(inputs[at], kEscape)) return IsCharacter(inputs[at + 1], '\\') ? at + 2 - start : 0;
  }
  return 0;
}

std::size_t ReportLength(const std::vector<TerminalInput>& inputs, std::size_t start) {
  // An Esc that ends the input is kept, as the Esc key.
  if (!IsCharacter(inputs[start], kEscape) || start + 1 >= inputs.size()) return 0;
  if (IsCharacter(inputs[start + 1], '[')) return ControlReportLength(inputs, start);
  if (IsCharacter(inputs[start + 1], '_')) return GraphicsReportLength(inputs, start);
  return 0;
}

}  // namespace

std::vector<TerminalInput> WithoutReports(const std::vector<TerminalInput>& inputs) {
  std::vector<TerminalInput> kept;
  for (std::size_t at = 0; at < inputs.size();) {
    if (const std::size_t length = ReportLength(inputs, at); length > 0) {
      at += length;
    } else {
      kept.push_back(inputs[at++]);
    }
  }
  return kept;
}

}  // namespace tessalum
