// The command records: for each one, what it does to the player's row
// counter and whether the player stops at a prompt after it. The player's
// dispatch and the authors' lesson check read this one table.
#pragma once

#include <string_view>

namespace tessalum {

enum class Command { kPause, kAnswer, kQuestion, kClear, kTop, kHome, kCircle, kPolyline, kGrid, kLabel, kEnd };

// What the record does to CursorRow, the row of the last text line.
enum class RowEffect {
  kKept,
  kToTop,       // 0: the next text line goes to row 1
  kToLabelRow,  // the label's own row
};

// Where reading stops after the record.
enum class Stop {
  kReadsOn,
  kContinuePrompt,
  kQuestionPrompt,
  kQuestionRecord,  // the lesson loop registers the question, then reads on
};

struct CommandRule {
  Command command;
  std::string_view tag;  // columns 1-3; for the question record columns 1-2
  RowEffect row;
  Stop stop;
};

// After a prompt the next page's first line goes to the row after this one.
inline constexpr int kRowAfterPageTurn = 1;

// True where the player stops at a prompt after the record, whose page turn
// puts the next text line on the row after kRowAfterPageTurn.
constexpr bool StopsAtPrompt(Stop stop) { return stop == Stop::kContinuePrompt || stop == Stop::kQuestionPrompt; }

// The rule of the record's command; nullptr for a command the player does not know.
const CommandRule* CommandRuleOf(std::string_view record);

}  // namespace tessalum
