#include "authoring/lesson_check.h"

#include <algorithm>

#include "authoring/source_writer.h"
#include "console/screen.h"
#include "lesson/question_book.h"
#include "lesson/record.h"

namespace tessalum::authoring {

namespace {

// The last row a page's text may use: rows 21 and 22 hold the verdict and
// the prompts.
constexpr int kLastTextRow = 20;
// After the continue step the next page's first line goes to row 2.
constexpr int kRowAfterPageTurn = 1;
constexpr int kLastLabelColumnOffset = 51;

bool InRange(int value, int low, int high) { return value >= low && value <= high; }

std::string PointText(int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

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
    const std::string_view tag = FieldText(record, field::kTag);
    if (tag == tag::kPause) {
      SetRow(kRowAfterPageTurn);
    } else if (tag == tag::kAnswer) {
      AnswerRecord(record);
    } else if (IsQuestionRecord(record)) {
      QuestionRecord(record);
    } else if (tag == tag::kClear || tag == tag::kTop || tag == tag::kHome) {
      SetRow(0);
    } else if (tag == tag::kCircle) {
      SetRow(0);
      PolylineRecord(record);
    } else if (tag == tag::kPolyline) {
      PolylineRecord(record);
    } else if (tag == tag::kGrid) {
      GridRecord(record);
    } else if (tag == tag::kLabel) {
      LabelRecord(record);
    } else if (tag == tag::kEnd) {
      CloseOpenQuestion();
      return true;
    } else {
      Find(record_no_, "unrecognised command '" + SourceCharacters(tag) + "': the player would stop here");
    }
    return false;
  }

  void TextLine() {
    ++row_;
    if (row_ > kLastTextRow && !overflow_found_) {
      Find(record_no_, "the page's text runs past row 20: this line would be on row " + std::to_string(row_));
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
    SetRow(kRowAfterPageTurn);
  }

  void QuestionRecord(const std::string& record) {
    CloseOpenQuestion();
    open_question_ = record_no_;
    if (++questions_ == kMaxQuestions + 1) Find(record_no_, "more than 45 questions");
    const int section = FieldWhole(record, field::kSection);
    if (!InRange(section, 0, kSections - 1)) {
      Find(record_no_, "section " + std::to_string(section) + " is outside 0 to 15");
    }
    SetRow(0);
  }

  void CloseOpenQuestion() {
    if (open_question_ != 0) Find(open_question_, "question with no answer record ':RC' after it");
    open_question_ = 0;
  }

  void PolylineRecord(const std::string& record) {
    // The points that are drawn: a point repeating the one before it, as
    // the fields read, ends the chain.
    for (int index = 0; index < 4; ++index) {
      const double x = FieldNumber(record, field::kPointX[index]);
      const double y = FieldNumber(record, field::kPointY[index]);
      if (index >= 2 && x == FieldNumber(record, field::kPointX[index - 1]) &&
          y == FieldNumber(record, field::kPointY[index - 1])) {
        return;
      }
      CheckPoint("figure point " + std::to_string(index + 1), RoundToWhole(x + kFigureLeft), RoundToWhole(y));
    }
  }

  void GridRecord(const std::string& record) {
    const auto x_of = [&](Field field, int origin) { return RoundToWhole(FieldNumber(record, field) + origin); };
    const int left = x_of(field::kGridLeft, kFigureLeft);
    const int right = x_of(field::kGridRight, kGridRightEdgeOrigin);
    const int top = FieldWhole(record, field::kGridTop);
    const int bottom = FieldWhole(record, field::kGridBottom);
    CheckPoint("grid corner", left, top);
    CheckPoint("grid corner", right, bottom);
    CheckPoint("grid axis crossing", x_of(field::kVerticalAxisX, kFigureLeft),
               FieldWhole(record, field::kHorizontalAxisY));
  }

  void CheckPoint(const std::string& what, int x, int y) {
    if (!InRange(x, 0, Screen::kWidth - 1) || !InRange(y, 0, Screen::kHeight - 1)) {
      Find(record_no_, what + " " + PointText(x, y) + " is outside the canvas (x 0-639, y 0-199)");
    }
  }

  void LabelRecord(const std::string& record) {
    const int row = FieldWhole(record, field::kLabelRow);
    const int offset = FieldWhole(record, field::kLabelColumnOffset);
    if (!InRange(row, 1, Screen::kRows)) {
      Find(record_no_, "label row " + std::to_string(row) + " is outside 1 to 25");
    }
    if (!InRange(offset, 0, kLastLabelColumnOffset)) {
      Find(record_no_, "label column offset " + std::to_string(offset) + " is outside 0 to 51 (columns 28 to 79)");
    }
    SetRow(row);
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
