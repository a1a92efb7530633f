// Finding, before a lesson is played, what would go wrong when it is: the
// commands the player does not know, pages that run into the prompt rows,
// questions without answers, and values outside the screen or the tables.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tessalum::authoring {

struct Finding {
  int record_no = 0;  // counted from 1
  std::string message;
};

// The findings in record order; none for a lesson that plays cleanly.
std::vector<Finding> CheckLesson(std::string_view lesson_bytes);

}  // namespace tessalum::authoring
