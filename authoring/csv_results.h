// The students' answers in a CSV export of SCORM interactions, in either of
// two shapes, told apart by their header row:
//
//  - Moodle's SCORM "Interactions report": a row per attempt, a learner's
//    "Name" (or "First name" and "Last name"/"Surname"), then for each
//    interaction N "Question N" (its id) and "Response N" (the letter);
//    "Attempt" tells a learner's attempts apart. Other columns are not read.
//  - one row per answer: a learner ("Learner", "User", "Student", "Name" ...),
//    an interaction id ("Interaction ID", "Question" ...), the response, and
//    optionally its time, which orders a learner's answers. A "Result"
//    column is not read: the course's key judges every answer.
//
// An interaction id is the one the page sends an LMS: LESSON-QN, as BCC-Q7.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "authoring/class_results.h"

namespace tessalum::authoring {

// Fields of each row, with quotes ("a, b" and "" for a quote) as RFC 4180
// has them; the delimiter is the comma, semicolon or tab that the header
// row has most of. A byte order mark before the header is dropped.
std::vector<std::vector<std::string>> CsvRows(std::string_view text);

// True when the first line of `text` reads as a CSV header row.
bool LooksLikeCsv(std::string_view text);

// The students of the CSV `file`, added to `into`, with what does not fit.
void ReadCsvResults(const ReportCourse& course, const GivenFile& file, ClassResults& into);

}  // namespace tessalum::authoring
