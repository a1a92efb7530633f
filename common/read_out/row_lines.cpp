#include "common/read_out/row_lines.h"

#include <cstddef>
#include <vector>

#include "console/cp437.h"
#include "console/screen.h"

namespace tessalum {

namespace {

constexpr char32_t kBackArrow = U'\u2190';  // ←, the hints' Back key
constexpr std::u32string_view kBackKeyName = U"Backspace";
// A centred row's margins differ by the odd column of its length, and by
// one more where the screen centres by another rule.
constexpr std::size_t kCentringSlack = 2;

std::u32string_view Trimmed(std::u32string_view text) {
  const std::size_t first = text.find_first_not_of(U' ');
  if (first == std::u32string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(U' ') - first + 1);
}

// The row with its framing asterisks taken as blanks, and the Back key named.
std::u32string Unframed(std::u32string_view row) {
  std::u32string text;
  for (const char32_t symbol : row) {
    if (symbol == kBackArrow) {
      text += kBackKeyName;
    } else {
      text += symbol;
    }
  }
  const std::size_t first = text.find_first_not_of(U' ');
  const std::size_t last = text.find_last_not_of(U' ');
  if (last > first && text[first] == U'*' && text[last] == U'*') {
    text[first] = U' ';
    text[last] = U' ';
    text.erase(text.find_last_not_of(U' ') + 1);
  }
  return text;
}

bool IsCentred(std::size_t left, std::size_t length) {
  const std::size_t right = Screen::kColumns > left + length ? Screen::kColumns - left - length : 0;
  return left > 0 && (left > right ? left - right : right - left) <= kCentringSlack;
}

// The parts of `text` that runs of two or more blanks part.
std::vector<std::u32string_view> Parts(std::u32string_view text) {
  std::vector<std::u32string_view> parts;
  while (!text.empty()) {
    const std::size_t gap = text.find(U"  ");
    parts.push_back(Trimmed(text.substr(0, gap)));
    if (gap == std::u32string_view::npos) break;
    text = Trimmed(text.substr(gap));
  }
  return parts;
}

std::string Utf8Line(std::u32string_view text) {
  std::string line;
  for (const char32_t symbol : text) AppendUtf8(line, symbol);
  return line + '\n';
}

}  // namespace

std::string RowLines(std::u32string_view row) {
  std::u32string text = Unframed(row);
  const std::u32string_view words = Trimmed(text);
  if (words.empty()) return "";
  const std::size_t left = text.find_first_not_of(U' ');
  if (IsCentred(left, words.size()) || text.size() > kReadLineWidth) text = words;
  if (text.size() <= kReadLineWidth) return Utf8Line(text);
  std::string lines;
  for (const std::u32string_view part : Parts(text)) lines += Utf8Line(part);
  return lines;
}

}  // namespace tessalum
