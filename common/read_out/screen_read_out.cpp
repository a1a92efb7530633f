/*
 * Compares the screen with what it showed at the previous call and gives back, as text, only what
 * is new or drawn again. One pass over the cells parts them into page text, figure pixels and
 * labels; rows are read as they are met, the figure after them. The state saved by each call
 * serves the next comparison and is also what the whole read-out is made from, which is therefore
 * empty before the first call.
 */
#include "common/read_out/screen_read_out.h"

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <vector>

#include "common/read_out/row_lines.h"
#include "console/cell_view.h"
#include "console/cp437.h"

namespace tessalum {

namespace {

constexpr std::size_t CellIndex(int row, int column) {
  return static_cast<std::size_t>((row - 1) * Screen::kColumns + column - 1);
}

bool IsDecorationSymbol(char32_t symbol) {
  return symbol == U' ' || symbol == U'*' || (symbol >= U'\u2500' && symbol <= U'\u257F');
}

// A row worth reading: not blank and not only decoration.
bool IsRead(std::u32string_view text) { return !std::all_of(text.begin(), text.end(), IsDecorationSymbol); }

std::string Line(std::u32string_view text) {
  std::string line;
  for (const char32_t symbol : text) AppendUtf8(line, symbol);
  line += '\n';
  return line;
}

std::u32string WithoutTrailingBlanks(std::u32string text) {
  // On an all-blank text the search gives npos, and npos + 1 wraps to 0, so everything is erased.
  text.erase(text.find_last_not_of(U' ') + 1);
  return text;
}

// One label's characters on its row, blanks between them where its own text
// had blanks (which leave what lies under them).
struct LabelText {
  int row = 0;
  std::uint8_t label = Screen::kNoLabel;
  std::u32string text;
  int first_column = 0;
};

// "[figure]" and the labels, or nothing when nothing of the figure shows.
std::string FigureLines(const std::vector<LabelText>& labels, bool pixels_shown, const std::string& description) {
  if (labels.empty() && !pixels_shown) return "";
  std::string lines = "[figure]\n";
  if (!description.empty()) lines += description + '\n';
  for (const LabelText& label : labels) lines += Line(WithoutTrailingBlanks(label.text));
  return lines;
}

}  // namespace

std::string ScreenReadOut::Next(const Screen& screen) {
  std::string lines;
  decltype(figure_) figure{};
  bool pixels_shown = false;
  std::vector<LabelText> labels;  // in the order of their first cells
  for (int row = 1; row <= Screen::kRows; ++row) {
    std::u32string body;
    for (int column = 1; column <= Screen::kColumns; ++column) {
      const char32_t symbol = CellSymbol(screen, row, column);
      const std::uint8_t label = screen.LabelAt(row, column);
      const bool is_pixels = IsFigureSymbol(symbol);
      // Pixels win over a label: a label's cell that shows pixels adds nothing to its text.
      const bool is_label = label != Screen::kNoLabel && !is_pixels;
      body += is_pixels || is_label ? U' ' : symbol;
      if (is_pixels || is_label) figure[CellIndex(row, column)] = symbol;
      pixels_shown = pixels_shown || is_pixels;
      if (!is_label) continue;
      // Matched by row and label together, so a label that spans two rows gives two lines.
      auto own = std::find_if(labels.begin(), labels.end(),
                              [&](const LabelText& known) { return known.row == row && known.label == label; });
      if (own == labels.end()) own = labels.insert(labels.end(), LabelText{row, label, U"", column});
      // Fills the columns passed over: a label begun at column 10 with one symbol and next seen at
      // 13 grows to 3 characters before the new symbol is added.
      own->text.resize(static_cast<std::size_t>(column - own->first_column), U' ');
      own->text += symbol;
    }
    body = WithoutTrailingBlanks(std::move(body));
    const auto index = static_cast<std::size_t>(row - 1);
    const bool drawn_again = screen.RowErasures(row) != row_erasures_[index];
    if ((body != rows_[index] || drawn_again) && IsRead(body)) lines += RowLines(body);
    // Saved even when not read, so a row that went blank is read again if its old text returns.
    rows_[index] = std::move(body);
    row_erasures_[index] = screen.RowErasures(row);
  }
  const std::string figure_lines = FigureLines(labels, pixels_shown, screen.FigureDescription());
  // The cells are compared as well as the lines, so a figure that moves or changes shape under the
  // same labels is read again.
  if (figure != figure_ || screen.FigureErasures() != figure_erasures_ || figure_lines != figure_lines_) {
    lines += figure_lines;
  }
  figure_ = figure;
  figure_erasures_ = screen.FigureErasures();
  figure_lines_ = figure_lines;
  if (!lines.empty()) {
    // Any text read lets the notice be given again later, and takes its place if a key was refused
    // too.
    refusal_told_ = false;
  } else if (key_refused_ && !refusal_told_) {
    lines = kKeyRefusedNotice;
    refusal_told_ = true;
  }
  key_refused_ = false;
  return lines;
}

std::string ScreenReadOut::Whole() const {
  std::string lines;
  for (const std::u32string& row : rows_) {
    if (IsRead(row)) lines += RowLines(row);
  }
  return lines + figure_lines_;
}

}  // namespace tessalum
