/*
 * Cuts fields out of lesson records by column and turns their text into numbers. FieldWhole goes
 * through FieldNumber, which hands FieldText's result to ReadNumber, and rounds what comes back.
 * Short or odd input is not reported as an error: a field past the record's end is empty text, and
 * text without a digit gives 0.
 */
#include "lesson/record.h"

#include <cmath>

namespace tessalum {

namespace {

bool IsSkipped(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// Columns count from 1, and a short record cuts the field short: column 4, width 3 of a
// 5-character record gives 2 characters. The result points into `record`, whose text must outlive
// it.
std::string_view FieldText(std::string_view record, Field field) {
  const auto first = static_cast<std::size_t>(field.first_column - 1);
  if (first >= record.size()) return {};
  return record.substr(first, static_cast<std::size_t>(field.width));
}

bool IsCommandRecord(std::string_view record) { return !record.empty() && record[0] == ':'; }

bool IsQuestionRecord(std::string_view record) { return record.starts_with(tag::kQuestionPrefix); }

bool IsPageEnd(std::string_view record) { return record.starts_with(tag::kPageEndPrefix); }

double ReadNumber(std::string_view text) {
  double value = 0;
  double sign = 1;
  double fraction_scale = 0;  // 0 until the decimal point has been read
  bool started = false;       // a sign, digit or point has been read
  for (char c : text) {
    if (IsSkipped(c)) continue;
    if (!started && (c == '+' || c == '-')) {
      sign = c == '-' ? -1 : 1;
    } else if (IsDigit(c)) {
      if (fraction_scale == 0) {
        value = value * 10 + (c - '0');
      } else {
        fraction_scale /= 10;
        value += (c - '0') * fraction_scale;
      }
    } else if (c == '.' && fraction_scale == 0) {
      // From 1 the scale drops to 0.1 for the next digit, so "-1 2.5" reads as -12.5. Being no
      // longer 0, it also makes a second point end the number.
      fraction_scale = 1;
    } else {
      break;
    }
    started = true;
  }
  return sign * value;
}

int RoundToWhole(double value) {
  // Fields are a few columns wide; the bound only keeps the conversion defined.
  constexpr double kLimit = 1e9;
  // Written as a negation so that NaN, which fails the comparison, is caught here too.
  if (!(value > -kLimit)) return static_cast<int>(-kLimit);
  if (!(value < kLimit)) return static_cast<int>(kLimit);
  return static_cast<int>(std::round(value));
}

double FieldNumber(std::string_view record, Field field) { return ReadNumber(FieldText(record, field)); }

int FieldWhole(std::string_view record, Field field) { return RoundToWhole(FieldNumber(record, field)); }

}  // namespace tessalum
