// A lesson source checked as the lesson it builds: its build errors, or
// else the check's findings, each at the source line of its record.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "authoring/source_reader.h"

namespace tessalum::authoring {

struct SourceFinding {
  int line = 0;  // counted from 1; 0 for a finding about the whole lesson
  std::string message;
};

// The errors of the build when there are any, else the findings of the
// check. A record of a figure drawn again by name is placed at its '@draw'
// line, the message naming the line inside the figure.
std::vector<SourceFinding> CheckSource(const CompiledLesson& lesson);

// "line 30", or "line 12 as drawn at line 30" for a record drawn again by name.
std::string SourceLineName(const CompiledLesson& lesson, int record_no);

}  // namespace tessalum::authoring
