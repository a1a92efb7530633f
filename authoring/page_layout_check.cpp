#include "authoring/page_layout_check.h"

#include <map>

#include "authoring/place_limits.h"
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

// The lines that a label must leave in view: a grid's squares are the
// background that a label beside a point of the grid stands on, its axes
// are not.
void DrawNeededLines(Screen& screen, std::string_view record) {
  if (CommandRuleOf(record)->command == Command::kGrid) {
    DrawGridAxes(screen, GridOf(record));
  } else {
    DrawFigure(screen, record);
  }
}

bool CellHasLitPixel(const Screen& screen, int row, int column) {
  for (int y = (row - 1) * Screen::kCellSize; y < row * Screen::kCellSize; ++y) {
    if (screen.CellPixels(y, column) != 0) return true;
  }
  return false;
}

bool ReachesHintRows(const Screen& screen) {
  for (int y = kFirstHintRowPixel; y < Screen::kHeight; ++y) {
    for (int column = 1; column <= Screen::kColumns; ++column) {
      if (screen.CellPixels(y, column) != 0) return true;
    }
  }
  return false;
}

std::string CellText(int row, int column) {
  return "row " + std::to_string(row) + ", column " + std::to_string(column);
}

std::string Quoted(std::string_view text) { return "'" + SourceCharacters(text) + "'"; }
std::string Quoted(char c) { return Quoted(std::string_view(&c, 1)); }

std::string_view TrimmedRight(std::string_view text) { return text.substr(0, text.find_last_not_of(' ') + 1); }

}  // namespace

std::string RecordNumberName(int record_no) { return "record " + std::to_string(record_no); }

void PageLayoutCheck::CommandRecord(int record_no, const CommandRule& rule, std::string_view record) {
  switch (rule.command) {
    case Command::kLabel:
      labels_.push_back({record_no, std::string(record)});
      LabelCutOff(record_no, record);
      break;
    case Command::kPolyline:
    case Command::kCircle:
    case Command::kGrid:
      figures_.push_back({record_no, std::string(record)});
      FigureInHintRows(record_no, record);
      break;
    // A clear wipes the page: what was on it has been seen.
    case Command::kClear: PageComplete(); break;
    // A question clears the text half, and its own text begins.
    case Command::kQuestion:
      LabelsOnText();
      text_lines_.clear();
      break;
    default: break;
  }
  if (rule.stop == Stop::kContinuePrompt || rule.stop == Stop::kQuestionPrompt) PageComplete();
}

void PageLayoutCheck::TextRecord(int record_no, int row, std::string_view record) {
  if (row >= 1 && row <= Screen::kRows) text_lines_.push_back({record_no, row, std::string(record)});
}

void PageLayoutCheck::PageComplete() {
  LabelsOverLabels();
  LabelsOnLines();
  LabelsOnText();
  labels_.clear();
  figures_.clear();
  text_lines_.clear();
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
// character of the label lies on a line that the figure needs.
void PageLayoutCheck::LabelsOnLines() {
  if (labels_.empty()) return;
  for (const PlacedRecord& figure : figures_) {
    Screen lines;
    DrawNeededLines(lines, figure.record);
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

// A text line paints all 40 cells of its row: written after a label, it
// wipes the label's characters there out; written before, the label's
// characters stand among its own, and the row reads as neither.
void PageLayoutCheck::LabelsOnText() {
  constexpr int kLastTextColumn = static_cast<int>(kRecordLength);
  for (const PlacedRecord& label : labels_) {
    const std::vector<LabelCharacter> characters = LabelCharacters(label.record);
    if (characters.empty() || characters.front().column > kLastTextColumn) continue;
    const LabelCharacter& first = characters.front();
    const TextLine* under = nullptr;  // the last text line of its row written before it
    for (const TextLine& line : text_lines_) {
      if (line.row != first.row) continue;
      if (line.record_no > label.record_no) {
        find_(label.record_no, "the label at " + CellText(first.row, first.column) + " is wiped out by the text of " +
                                   name_(line.record_no) + ", which paints columns 1 to 40 of its row");
        under = nullptr;
        break;
      }
      under = &line;
    }
    if (under == nullptr) continue;
    std::string reads = under->text;
    bool covers_text = false;
    for (const LabelCharacter& c : characters) {
      if (c.column > kLastTextColumn) break;
      const auto at = static_cast<std::size_t>(c.column - 1);
      covers_text = covers_text || reads[at] != ' ';
      reads[at] = c.character;
    }
    if (covers_text) {
      find_(label.record_no, "the label is written over the text of " + name_(under->record_no) + ": row " +
                                 std::to_string(under->row) + " reads " + Quoted(TrimmedRight(reads)));
    }
  }
}

// A label stops at the last column it reaches: what it has beyond is never seen.
void PageLayoutCheck::LabelCutOff(int record_no, std::string_view record) {
  const int first_column = FieldWhole(record, field::kLabelColumnOffset) + kLabelColumnOrigin;
  const std::string_view text = TrimmedRight(FieldText(record, field::kLabelText));
  const int shown = kLastOverlayColumn - first_column + 1;
  if (first_column < kLabelColumnOrigin || shown <= 0 || static_cast<int>(text.size()) <= shown) return;
  find_(record_no, "the label is cut off at the screen's right edge: a label stops at column " +
                       std::to_string(kLastOverlayColumn) + ", so only " +
                       Quoted(TrimmedRight(text.substr(0, static_cast<std::size_t>(shown)))) + " of " + Quoted(text) +
                       " is seen");
}

// A page turn clears rows 1 to 22 only, and the hint rows are written again
// only where their text stands.
void PageLayoutCheck::FigureInHintRows(int record_no, std::string_view record) {
  Screen lines;
  DrawFigure(lines, record);
  if (!ReachesHintRows(lines)) return;
  find_(record_no, "the figure reaches the hint rows 23 to 25 (y " + std::to_string(kFirstHintRowPixel) +
                       " to 199), which no page turn clears: a stub of it stays there on every later screen");
}

}  // namespace tessalum::authoring
