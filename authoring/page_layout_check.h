// What a teacher would see wrong in the layout of a page: a label that
// covers another label's characters, a label whose characters land on a
// line that the figure needs (a drawn line or a grid's axis, not the grid's
// own squares), a label written over the page's text or wiped out by it,
// a label cut off at the screen's right edge, and a figure that reaches the
// hint rows, which no page turn clears. The meetings are found once the page
// is complete, at its prompt, whichever of the two was drawn first.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "lesson/commands.h"

namespace tessalum::authoring {

// How a finding names a record: "record 12" in a lesson file, "line 30" in a source.
using RecordName = std::function<std::string(int record_no)>;
// Reports a finding about a record.
using FindingSink = std::function<void(int record_no, std::string message)>;

// "record N": how a finding names another record of a lesson file.
std::string RecordNumberName(int record_no);

class PageLayoutCheck {
 public:
  PageLayoutCheck(RecordName name, FindingSink find) : name_(std::move(name)), find_(std::move(find)) {}

  // Each command record the player knows, in the order it is read.
  void CommandRecord(int record_no, const CommandRule& rule, std::string_view record);
  // Each text record, with the row the player writes it on.
  void TextRecord(int record_no, int row, std::string_view record);
  // The lesson ends: its last page is complete.
  void EndOfLesson() { PageComplete(); }

 private:
  struct PlacedRecord {
    int record_no;
    std::string record;
  };
  void PageComplete();
  void LabelsOverLabels();
  void LabelsOnLines();
  void LabelsOnText();
  void LabelCutOff(int record_no, std::string_view record);
  void FigureInHintRows(int record_no, std::string_view record);

  RecordName name_;
  FindingSink find_;
  std::vector<PlacedRecord> labels_;   // of the page, in order
  std::vector<PlacedRecord> figures_;  // of the page, in order
  struct TextLine {
    int record_no;
    int row;
    std::string text;
  };
  std::vector<TextLine> text_lines_;  // of the page's text half, in order
};

}  // namespace tessalum::authoring
