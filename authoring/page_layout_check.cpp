#include "authoring/page_layout_check.h"

#include <map>

#include "authoring/source_writer.h"
#include "console/console.h"
#include "console/screen.h"
#include "lesson/figures.h"
#include "lesson/record.h"

namespace tessalum::authoring {

namespace {

struct LabelCharacter {
  int row;
  int column;
  char character;
};

// The characters that a label writes, where it writes them: its blanks are
// not written, and nothing past the last column a label reaches.
std::vector<LabelCharacter> LabelCharacters(std::string_view record) {
  std::vector<LabelCharacter> characters;
  const int row = FieldWhole(record, field::kLabelRow);
  int column = FieldWhole(record, field::kLabelColumnOffset) + kLabelColumnOrigin;
  if (row < 1 || row > Screen::kRows) return characters;
  for (const char c : FieldText(record, field::kLabelText)) {
    if (column > kLastOverlayColumn) break;
    if (c != ' ' && column >= 1) characters.push_back({row, column, c});
    ++column;
  }
  return characters;
}

void DrawFigure(Screen& screen, std::string_view record) {
  const CommandRule* rule = CommandRuleOf(record);
  if (rule->command == Command::kGrid) {
    DrawGrid(screen, record);
    return;
  }
  if (rule->command == Command::kCircle) DrawFixedCircle(screen);
  DrawPolyline(screen, record);
}

bool CellHasLitPixel(const Screen& screen, int row, int column) {
  for (int y = (row - 1) * Screen::kCellSize; y < row * Screen::kCellSize; ++y) {
    if (screen.CellPixels(y, column) != 0) return true;
  }
  return false;
}

std::string CellText(int row, int column) {
  return "row " + std::to_string(row) + ", column " + std::to_string(column);
}

std::string Quoted(char c) { return "'" + SourceCharacters(std::string_view(&c, 1)) + "'"; }

}  // namespace

std::string RecordNumberName(int record_no) { return "record " + std::to_string(record_no); }

void PageLayoutCheck::CommandRecord(int record_no, const CommandRule& rule, std::string_view record) {
  switch (rule.command) {
    case Command::kLabel: labels_.push_back({record_no, std::string(record)}); break;
    case Command::kPolyline:
    case Command::kCircle:
    case Command::kGrid: figures_.push_back({record_no, std::string(record)}); break;
    // A clear wipes the page: what was on it has been seen.
    case Command::kClear: PageComplete(); break;
    default: break;
  }
  if (rule.stop == Stop::kContinuePrompt || rule.stop == Stop::kQuestionPrompt) PageComplete();
}

void PageLayoutCheck::PageComplete() {
  LabelsOverLabels();
  LabelsOnLines();
  labels_.clear();
  figures_.clear();
}

// One finding for each label that covers characters of an earlier one: the
// cell where they first meet. A label written again over itself changes nothing.
void PageLayoutCheck::LabelsOverLabels() {
  std::map<std::pair<int, int>, std::pair<char, int>> written;  // cell: the character and its label's record
  for (const PlacedRecord& label : labels_) {
    std::map<int, LabelCharacter> covered;  // by the record it covers: the first cell
    for (const LabelCharacter& c : LabelCharacters(label.record)) {
      const auto [at, is_new] = written.try_emplace({c.row, c.column}, c.character, label.record_no);
      if (is_new) continue;
      const auto [under, under_record] = at->second;
      if (under != c.character && under_record != label.record_no) covered.try_emplace(under_record, c);
      at->second = {c.character, label.record_no};
    }
    for (const auto& [under_record, c] : covered) {
      find_(label.record_no, "the label's " + Quoted(c.character) + " at " + CellText(c.row, c.column) +
                                 " covers the label of " + name_(under_record) + ", drawn on the same page");
    }
  }
}

// One finding for each label and figure that meet: the first cell where a
// character of the label lies on the figure's line.
void PageLayoutCheck::LabelsOnLines() {
  if (labels_.empty()) return;
  for (const PlacedRecord& figure : figures_) {
    Screen lines;
    DrawFigure(lines, figure.record);
    for (const PlacedRecord& label : labels_) {
      for (const LabelCharacter& c : LabelCharacters(label.record)) {
        if (c.column > Screen::kColumns || !CellHasLitPixel(lines, c.row, c.column)) continue;
        find_(label.record_no, "the label's " + Quoted(c.character) + " at " + CellText(c.row, c.column) +
                                   " lands on a line of the figure of " + name_(figure.record_no));
        break;
      }
    }
  }
}

}  // namespace tessalum::authoring
