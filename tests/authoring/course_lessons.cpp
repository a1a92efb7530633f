/*
 * Cuts a lesson's bytes into fixed-length records and gathers those into pages, dropping and
 * reordering none, so that running page sizes give record numbers.
 */
#include "tests/authoring/course_lessons.h"

#include "lesson/record.h"
#include "tests/support/run_binary.h"

namespace tessalum::authoring::testing {

using ::tessalum::testing::WholeFile;

std::string ReadLesson(const std::string& name) { return WholeFile(kCourse / name); }

std::vector<std::string> Records(const std::string& bytes) {
  std::vector<std::string> records;
  // The last substr stops at the end of the bytes, so a short tail stays as a short record.
  for (std::size_t at = 0; at < bytes.size(); at += kRecordLength) records.push_back(bytes.substr(at, kRecordLength));
  return records;
}

std::vector<Page> Pages(const std::vector<std::string>& records) {
  std::vector<Page> pages(1);
  for (const std::string& record : records) {
    pages.back().push_back(record);
    if (IsPageEnd(record) || FieldText(record, field::kTag) == tag::kEnd) pages.emplace_back();
  }
  // A page-ending record opens the next page at once, so a lesson ending on one leaves an empty
  // page to drop.
  if (pages.back().empty()) pages.pop_back();
  return pages;
}

std::string Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  const std::size_t last = text.find_last_not_of(' ');
  // Blank text must be caught first: substr at npos would throw.
  return first == std::string_view::npos ? "" : std::string(text.substr(first, last - first + 1));
}

std::string ExerciseKey() {
  std::string key;
  for (const std::string& record : Records(ReadLesson("BCC"))) {
    if (FieldText(record, field::kTag) == tag::kAnswer) key += FieldText(record, field::kAnswerLetter);
  }
  return key;
}

std::string ExerciseKeys(std::string_view choices) {
  std::string keys = "B C <Space>";
  // An omission takes no space bar: "AO" gives "B C <Space> A <Space> O <Space> <Space>" in all.
  for (const char choice : choices) keys += choice == 'O' ? std::string(" O") : std::string(" ") + choice + " <Space>";
  // The last page, then the review's offer when a question was omitted.
  keys += " <Space>";
  if (choices.find('O') != std::string_view::npos) keys += " <Space>";
  return keys;
}

}  // namespace tessalum::authoring::testing
