// Finding, before a lesson is played, what would go wrong when it is: the
// commands the player does not know, pages that run into the prompt rows,
// questions without answers, and values outside the screen or the tables.
#pragma once

#include <istream>
#include <string>
#include <string_view>
#include <vector>

#include "authoring/page_layout_check.h"

namespace tessalum::authoring {

struct Finding {
  int record_no = 0;  // counted from 1; 0 for a finding about the whole file
  std::string message;
};

// At most this many findings of one file are reported; a last finding about
// the whole file then says how many more there were.
inline constexpr std::size_t kMaxFindings = 1000;

// The findings in record order; none for a lesson that plays cleanly. The
// lesson is read a record at a time, up to its end record. A finding that
// speaks of another record (a label covered by a later one) names it by
// `name`, so that a lesson built from a source can name source lines.
std::vector<Finding> CheckLesson(std::istream& lesson, const RecordName& name = RecordNumberName);
std::vector<Finding> CheckLesson(std::string_view lesson_bytes, const RecordName& name = RecordNumberName);

}  // namespace tessalum::authoring
