#include "authoring/lesson_check.h"

#include <algorithm>
#include <sstream>

#include "authoring/place_limits.h"
#include "authoring/source_writer.h"
#include "console/console.h"
#include "console/screen.h"
#include "lesson/commands.h"
#include "lesson/figures.h"
#include "lesson/question_book.h"
#include "lesson/record.h"

namespace tessalum::authoring {

namespace {

bool IsBlank(std::string_view field) { return field.find_first_not_of(' ') == std::string_view::npos; }

// What the screen does with a code that it acts on.
std::string ControlCodeEffect(unsigned char code) {
  switch (code) {
    case 7: return "ring the bell";
    case 12: return "clear itself";
    case 28: return "move the cursor right";
    case 29: return "move the cursor left";
    default: return "start a new line";
  }
}

std::string PointText(CanvasPoint point) {
  return "(" + std::to_string(point.x) + ", " + std::to_string(point.y) + ")";
}

// Walks the records in the order the player reads them when every prompt is
// passed forward, keeping the player's row counter and question count.
class LessonChecker {
 public:
  LessonChecker(std::istream& lesson, const RecordName& name)
      : lesson_(lesson),
        layout_(name, [this](int record_no, std::string message) { Find(record_no, std::move(message)); }) {}

  // Reads a record at a time into one buffer, so that a file of any size
  // is checked in the same memory.
  std::vector<Finding> Check() {
    std::string record(kRecordLength, '\0');
    while (lesson_.read(record.data(), kRecordLength) || lesson_.gcount() > 0) {
      // The record as the player reads it: what lies beyond the end of the file is NUL.
      std::fill(record.begin() + lesson_.gcount(), record.end(), '\0');
      ++record_no_;
      if (CheckRecord(record)) return Sorted();
    }
    CloseOpenQuestion();
    layout_.EndOfLesson();
    Find(record_no_ + 1, "no end record ':ET': the player reads on past the last record");
    return Sorted();
  }

 private:
  // True at the end record, where the lesson ends.
  bool CheckRecord(const std::string& record) {
    if (!IsCommandRecord(record)) {
      TextLine();
      layout_.TextRecord(record_no_, row_, record);
      ControlCodes(record);
      return false;
    }
    const CommandRule* rule = CommandRuleOf(record);
    if (rule == nullptr) {
      Find(record_no_, "unrecognised command '" + SourceCharacters(FieldText(record, field::kTag)) +
                           "': the player would stop here");
      return false;
    }
    CheckFields(rule->command, record);
    layout_.CommandRecord(record_no_, *rule, record);
    if (rule->row == RowEffect::kToTop) SetRow(0);
    if (rule->row == RowEffect::kToLabelRow) SetRow(FieldWhole(record, field::kLabelRow));
    if (StopsAtPrompt(rule->stop)) SetRow(kRowAfterPageTurn);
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

  // A text record is shown as stored, but the screen acts on some codes
  // instead of drawing them.
  void ControlCodes(const std::string& record) {
    const auto at = std::find_if(record.begin(), record.end(),
                                 [](char c) { return Screen::IsControlCode(static_cast<unsigned char>(c)); });
    if (at == record.end()) return;
    const auto code = static_cast<unsigned char>(*at);
    Find(record_no_, "text holds the code " + std::to_string(code) + " (" + SourceCharacters(std::string(1, *at)) +
                         ") in column " + std::to_string(at - record.begin() + 1) + ": the screen would " +
                         ControlCodeEffect(code) + " instead of showing a character");
  }

  void SetRow(int row) {
    row_ = row;
    overflow_found_ = false;
  }

  void AnswerRecord(const std::string& record) {
    const std::string_view letter = FieldText(record, field::kAnswerLetter);
    if (!IsAnswerLetter(letter[0])) {
      Find(record_no_, "answer letter '" + SourceCharacters(letter) + "' is not one of " + AnswerLetterRange() +
                           ": every answer would be judged wrong");
    }
    if (open_question_ == 0) Find(record_no_, "answer record with no question record before it");
    open_question_ = 0;
  }

  void QuestionRecord(const std::string& record) {
    CloseOpenQuestion();
    open_question_ = record_no_;
    if (++questions_ == kMaxQuestions + 1) Find(record_no_, TooManyQuestions());
    const int section = FieldWhole(record, field::kSection);
    if (!IsSectionNo(section)) {
      Find(record_no_, "section " + std::to_string(section) + " is outside " + SectionRange());
    }
  }

  void CloseOpenQuestion() {
    if (open_question_ != 0) Find(open_question_, "question with no answer record ':RC' after it");
    open_question_ = 0;
  }

  void PolylineRecord(const std::string& record) {
    const PolylinePoints polyline = PolylineOf(record);
    bool blank_found = false;  // one blank point is enough to say so
    for (std::size_t i = 0; i < static_cast<std::size_t>(polyline.count); ++i) {
      CheckPoint(PointName(i), polyline.points[i], FigurePointArea());
      if (!blank_found && IsBlank(FieldText(record, field::kPointX[i])) &&
          IsBlank(FieldText(record, field::kPointY[i]))) {
        blank_found = true;
        Find(record_no_, "figure point " + std::to_string(i + 1) + " is blank, so it is " +
                             PointText(polyline.points[i]) +
                             ": a stray line would run there, to the top of the canvas; to end the figure, "
                             "repeat the point before it");
      }
    }
  }

  void GridRecord(const std::string& record) {
    for (const NamedPlace& place : GridPlaces(GridOf(record))) CheckPoint(place.what, place.point, place.area);
  }

  // The words of the build's refusal, and what the player does instead.
  void CheckPoint(std::string_view what, CanvasPoint point, const PixelArea& area) {
    if (const std::optional<std::string> outside = PointOutside(what, point, area)) {
      Find(record_no_, *outside + ": its lines are drawn to the canvas's edge instead");
    }
  }

  void LabelRecord(const std::string& record) {
    const Cell cell{FieldWhole(record, field::kLabelRow),
                    FieldWhole(record, field::kLabelColumnOffset) + kLabelColumnOrigin};
    if (const std::optional<std::string> outside = LabelCellOutside(cell)) Find(record_no_, *outside);
  }

  // A question without its answer is only found at the next question or at
  // the end, after findings of later records.
  void SortAndKeepFirst(std::size_t count) {
    std::stable_sort(findings_.begin(), findings_.end(),
                     [](const Finding& a, const Finding& b) { return a.record_no < b.record_no; });
    if (findings_.size() > count) {
      left_out_ += findings_.size() - count;
      findings_.resize(count);
    }
  }

  std::vector<Finding> Sorted() {
    SortAndKeepFirst(kMaxFindings);
    if (left_out_ > 0) findings_.push_back({0, "and " + std::to_string(left_out_) + " more findings"});
    return std::move(findings_);
  }

  // Only the first findings are kept, so that a damaged file of any size
  // is reported in bounded memory.
  void Find(int record_no, std::string message) {
    findings_.push_back({record_no, std::move(message)});
    if (findings_.size() == 2 * kMaxFindings) SortAndKeepFirst(kMaxFindings);
  }

  std::istream& lesson_;
  PageLayoutCheck layout_;
  std::vector<Finding> findings_;
  std::size_t left_out_ = 0;  // findings past the first kMaxFindings
  int record_no_ = 0;
  int row_ = 0;                  // the player's CursorRow: the row of the last text line
  bool overflow_found_ = false;  // the run of lines since the row was last set has been reported
  int open_question_ = 0;        // the question record still waiting for its answer record
  int questions_ = 0;
};

}  // namespace

std::vector<Finding> CheckLesson(std::istream& lesson, const RecordName& name) {
  return LessonChecker(lesson, name).Check();
}

std::vector<Finding> CheckLesson(std::string_view lesson_bytes, const RecordName& name) {
  std::istringstream lesson{std::string(lesson_bytes)};
  return CheckLesson(lesson, name);
}

}  // namespace tessalum::authoring
