#include "authoring/lesson_check.h"

#include <algorithm>

#include "authoring/source_writer.h"
#include "console/console.h"
#include "console/screen.h"
#include "lesson/commands.h"
#include "lesson/figures.h"
#include "lesson/question_book.h"
#include "lesson/record.h"

namespace tessalum::authoring {

namespace {

constexpr int kLastLabelColumnOffset = kLastOverlayColumn - kLabelColumnOrigin;

bool InRange(int value, int low, int high) { return value >= low && value <= high; }

std::string RangeText(int low, int high) { return std::to_string(low) + " to " + std::to_string(high); }

std::string PointText(CanvasPoint point) {
  return "(" + std::to_string(point.x) + ", " + std::to_string(point.y) + ")";
}

// Walks the records in the order the player reads them when every prompt is
// passed forward, keeping the player's row counter and question count.
class LessonChecker {
 public:
  explicit LessonChecker(std::string_view bytes) : bytes_(bytes) {}

  std::vector<Finding> Check() {
    const int records = static_cast<int>((bytes_.size() + kRecordLength - 1) / kRecordLength);
    for (record_no_ = 1; record_no_ <= records; ++record_no_) {
      if (CheckRecord(Record(record_no_))) return Sorted();
    }
    CloseOpenQuestion();
    Find(records + 1, "no end record ':ET': the player reads on past the last record");
    return Sorted();
  }

 private:
  // The record as the player reads it: what lies beyond the end of the file is NUL.
  std::string Record(int record_no) const {
    std::string record(bytes_.substr(static_cast<std::size_t>(record_no - 1) * kRecordLength, kRecordLength));
    record.resize(kRecordLength, '\0');
    return record;
  }

  // True at the end record, where the lesson ends.
  bool CheckRecord(const std::string& record) {
    if (!IsCommandRecord(record)) {
      TextLine();
      return false;
    }
    const CommandRule* rule = CommandRuleOf(record);
    if (rule == nullptr) {
      Find(record_no_, "unrecognised command '" + SourceCharacters(FieldText(record, field::kTag)) +
                           "': the player would stop here");
      return false;
    }
    CheckFields(rule->command, record);
    if (rule->row == RowEffect::kToTop) SetRow(0);
    if (rule->row == RowEffect::kToLabelRow) SetRow(FieldWhole(record, field::kLabelRow));
    if (rule->stop == Stop::kContinuePrompt || rule->stop == Stop::kQuestionPrompt) SetRow(kRowAfterPageTurn);
    if (rule->command != Command::kEnd) return false;
    CloseOpenQuestion();
    return true;
  }

  void CheckFields(Command command, const std::string& record) {
    switch (command) {
      case Command::kAnswer: AnswerRecord(record); break;
      case Command::kQuestion: QuestionRecord(record); break;
      case Command::kCircle:
      case Command::kPolyline: PolylineRecord(record); break;
      case Command::kGrid: GridRecord(record); break;
      case Command::kLabel: LabelRecord(record); break;
      case Command::kPause:
      case Command::kClear:
      case Command::kTop:
      case Command::kHome:
      case Command::kEnd: break;
    }
  }

  void TextLine() {
    ++row_;
    if (row_ > kLastTextRow && !overflow_found_) {
      Find(record_no_, "the page's text runs past row " + std::to_string(kLastTextRow) +
                           ": this line would be on row " + std::to_string(row_));
      overflow_found_ = true;
    }
  }

  void SetRow(int row) {
    row_ = row;
    overflow_found_ = false;
  }

  void AnswerRecord(const std::string& record) {
    const std::string_view letter = FieldText(record, field::kAnswerLetter);
    if (letter[0] < 'A' || letter[0] > 'E') {
      Find(record_no_,
           "answer letter '" + SourceCharacters(letter) + "' is not one of A to E: every answer would be judged wrong");
    }
    if (open_question_ == 0) Find(record_no_, "answer record with no question record before it");
    open_question_ = 0;
  }

  void QuestionRecord(const std::string& record) {
    CloseOpenQuestion();
    open_question_ = record_no_;
    if (++questions_ == kMaxQuestions + 1) Find(record_no_, TooManyQuestions());
    const int section = FieldWhole(record, field::kSection);
    if (!InRange(section, 0, kSections - 1)) {
      Find(record_no_, "section " + std::to_string(section) + " is outside " + SectionRange());
    }
  }

  void CloseOpenQuestion() {
    if (open_question_ != 0) Find(open_question_, "question with no answer record ':RC' after it");
    open_question_ = 0;
  }

  void PolylineRecord(const std::string& record) {
    const PolylinePoints polyline = PolylineOf(record);
    for (std::size_t i = 0; i < static_cast<std::size_t>(polyline.count); ++i) {
      CheckPoint("figure point " + std::to_string(i + 1), polyline.points[i]);
    }
  }

  void GridRecord(const std::string& record) {
    const GridFigure grid = GridOf(record);
    CheckPoint("grid corner", {grid.left, grid.top});
    CheckPoint("grid corner", {grid.right, grid.bottom});
    CheckPoint("grid axis crossing", grid.axes);
  }

  void CheckPoint(const std::string& what, CanvasPoint point) {
    if (!InRange(point.x, 0, Screen::kWidth - 1) || !InRange(point.y, 0, Screen::kHeight - 1)) {
      Find(record_no_, what + " " + PointText(point) + " is outside the canvas (x 0-" +
                           std::to_string(Screen::kWidth - 1) + ", y 0-" + std::to_string(Screen::kHeight - 1) + ")");
    }
  }

  void LabelRecord(const std::string& record) {
    const int row = FieldWhole(record, field::kLabelRow);
    const int offset = FieldWhole(record, field::kLabelColumnOffset);
    if (!InRange(row, 1, Screen::kRows)) {
      Find(record_no_, "label row " + std::to_string(row) + " is outside " + RangeText(1, Screen::kRows));
    }
    if (!InRange(offset, 0, kLastLabelColumnOffset)) {
      Find(record_no_, "label column offset " + std::to_string(offset) + " is outside " +
                           RangeText(0, kLastLabelColumnOffset) + " (columns " +
                           RangeText(kLabelColumnOrigin, kLastOverlayColumn) + ")");
    }
  }

  // A question without its answer is only found at the next question or at
  // the end, after findings of later records.
  std::vector<Finding> Sorted() {
    std::stable_sort(findings_.begin(), findings_.end(),
                     [](const Finding& a, const Finding& b) { return a.record_no < b.record_no; });
    return std::move(findings_);
  }

  void Find(int record_no, std::string message) { findings_.push_back({record_no, std::move(message)}); }

  std::string_view bytes_;
  std::vector<Finding> findings_;
  int record_no_ = 0;
  int row_ = 0;                  // the player's CursorRow: the row of the last text line
  bool overflow_found_ = false;  // the run of lines since the row was last set has been reported
  int open_question_ = 0;        // the question record still waiting for its answer record
  int questions_ = 0;
};

}  // namespace

std::vector<Finding> CheckLesson(std::string_view lesson_bytes) { return LessonChecker(lesson_bytes).Check(); }

}  // namespace tessalum::authoring
