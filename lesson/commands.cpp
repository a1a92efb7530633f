/*
 * Finds the rule that tells the player how to treat a command record. Question records are tested
 * for first; any other record is looked up by its tag in a constant table.
 */
#include "lesson/commands.h"

#include "lesson/record.h"

namespace tessalum {

namespace {

// Kept out of the table below, as its tag is a prefix and the search there compares whole tags.
constexpr CommandRule kQuestionRule{Command::kQuestion, tag::kQuestionPrefix, RowEffect::kToTop, Stop::kQuestionRecord};

constexpr CommandRule kCommandRules[] = {
    {Command::kPause, tag::kPause, RowEffect::kToTop, Stop::kContinuePrompt},
    {Command::kAnswer, tag::kAnswer, RowEffect::kToTop, Stop::kQuestionPrompt},
    {Command::kClear, tag::kClear, RowEffect::kToTop, Stop::kReadsOn},
    {Command::kTop, tag::kTop, RowEffect::kToTop, Stop::kReadsOn},
    {Command::kHome, tag::kHome, RowEffect::kToTop, Stop::kReadsOn},
    {Command::kCircle, tag::kCircle, RowEffect::kToTop, Stop::kReadsOn},
    {Command::kPolyline, tag::kPolyline, RowEffect::kKept, Stop::kReadsOn},
    {Command::kGrid, tag::kGrid, RowEffect::kKept, Stop::kReadsOn},
    {Command::kLabel, tag::kLabel, RowEffect::kToLabelRow, Stop::kReadsOn},
    {Command::kEnd, tag::kEnd, RowEffect::kToTop, Stop::kContinuePrompt},
};

}  // namespace

// The result points into constant data that lives as long as the program. Dispatch turns a nullptr
// into a fatal fault.
const CommandRule* CommandRuleOf(std::string_view record) {
  if (IsQuestionRecord(record)) return &kQuestionRule;
  const std::string_view tag = FieldText(record, field::kTag);
  for (const CommandRule& rule : kCommandRules) {
    if (rule.tag == tag) return &rule;
  }
  return nullptr;
}

}  // namespace tessalum
