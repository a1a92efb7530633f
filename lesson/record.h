// Lesson records: fixed 40-character records, text records and colon-prefixed
// command records. This file holds how a record is recognised and where every
// field of every command lies, for all the code that reads them.
#pragma once

#include <string>
#include <string_view>

namespace tessalum {

inline constexpr std::size_t kRecordLength = 40;

namespace tag {
inline constexpr std::string_view kEnd = ":ET";
inline constexpr std::string_view kPause = ":RA";
inline constexpr std::string_view kAnswer = ":RC";
inline constexpr std::string_view kTop = ":SB";
inline constexpr std::string_view kClear = ":SD";
inline constexpr std::string_view kHome = ":SF";
inline constexpr std::string_view kPolyline = ":SP";
inline constexpr std::string_view kCircle = ":SC";
inline constexpr std::string_view kGrid = ":SG";
inline constexpr std::string_view kLabel = ":SH";
// Recognised by columns 1 and 2 alone: the question record carries its
// section in columns 3 and 4, and every ":R" record ends a page.
inline constexpr std::string_view kQuestionPrefix = ":Q";
inline constexpr std::string_view kPageEndPrefix = ":R";
}  // namespace tag

// A field: its first column (1-40) and its width.
struct Field {
  int first_column;
  int width;
};

namespace field {
inline constexpr Field kTag{1, 3};
inline constexpr Field kSection{3, 2};       // question record
inline constexpr Field kAnswerLetter{4, 1};  // answer record
inline constexpr Field kLabelRow{4, 2};
inline constexpr Field kLabelColumnOffset{6, 2};
inline constexpr Field kLabelText{8, 26};
// Polyline and circle records: x and y of points 1 to 4.
inline constexpr Field kPointX[4] = {{4, 3}, {10, 3}, {16, 3}, {22, 3}};
inline constexpr Field kPointY[4] = {{7, 3}, {13, 3}, {19, 3}, {25, 3}};
// Grid record.
inline constexpr Field kVerticalAxisX{4, 3};
inline constexpr Field kHorizontalAxisY{7, 3};
inline constexpr Field kGridLeft{10, 3};
inline constexpr Field kGridRight{13, 3};
inline constexpr Field kGridTop{16, 3};
inline constexpr Field kGridBottom{19, 3};
}  // namespace field

// Figures stand right of the text: x fields are offsets from these.
inline constexpr int kFigureLeft = 260;
inline constexpr int kGridRightEdgeOrigin = 310;
// Label columns are offsets from this.
inline constexpr int kLabelColumnOrigin = 28;

std::string_view FieldText(std::string_view record, Field field);

bool IsCommandRecord(std::string_view record);
bool IsQuestionRecord(std::string_view record);
bool IsPageEnd(std::string_view record);

// A number as lessons write it: blanks, tabs and line feeds are skipped
// wherever they stand, one sign may lead, then digits with an optional decimal
// point; reading stops at the first character that cannot go on. No digit
// reads as 0.
double ReadNumber(std::string_view text);

// To the nearest whole number, halves away from zero.
int RoundToWhole(double value);

// The field read as a number.
double FieldNumber(std::string_view record, Field field);
// The field read as a number and rounded, for a row, column or index.
int FieldWhole(std::string_view record, Field field);

}  // namespace tessalum
