/*
 * Checks a compiled lesson and places each result at a source line. Build errors are returned
 * alone; without them CheckLesson runs on the bytes, and the origins, one for each record, turn
 * its record numbers into lines.
 */
#include "authoring/source_check.h"

#include "authoring/lesson_check.h"

namespace tessalum::authoring {

namespace {

// The record's origin; none for a record past the lesson's end (where a
// missing end record is found).
const RecordOrigin* OriginOf(const CompiledLesson& lesson, int record_no) {
  // Record numbers count from 1, so record 1 has its origin at index 0.
  if (record_no < 1 || static_cast<std::size_t>(record_no) > lesson.origins.size()) return nullptr;
  return &lesson.origins[static_cast<std::size_t>(record_no - 1)];
}

}  // namespace

std::string SourceLineName(const CompiledLesson& lesson, int record_no) {
  const RecordOrigin* origin = OriginOf(lesson, record_no);
  if (origin == nullptr) return "the end of the source";
  std::string name = "line " + std::to_string(origin->line);
  if (origin->drawn_at != 0) name += " as drawn at line " + std::to_string(origin->drawn_at);
  return name;
}

std::vector<SourceFinding> CheckSource(const CompiledLesson& lesson) {
  std::vector<SourceFinding> findings;
  // The bytes mean nothing after a build error, so they are not checked.
  if (!lesson.errors.empty()) {
    for (const SourceError& error : lesson.errors) findings.push_back({error.line, error.message});
    return findings;
  }
  const RecordName name = [&lesson](int record_no) { return SourceLineName(lesson, record_no); };
  for (Finding& finding : CheckLesson(lesson.bytes, name)) {
    const RecordOrigin* origin = OriginOf(lesson, finding.record_no);
    if (origin == nullptr) {
      findings.push_back({0, std::move(finding.message)});
    } else if (origin->drawn_at != 0) {
      findings.push_back({origin->drawn_at,
                          finding.message + " (line " + std::to_string(origin->line) + " of the figure drawn here)"});
    } else {
      findings.push_back({origin->line, std::move(finding.message)});
    }
  }
  return findings;
}

}  // namespace tessalum::authoring
