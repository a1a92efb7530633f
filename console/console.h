// The console that every part of the program writes and reads through: the
// screen model, the shared text position and hint texts, and the key waits.
// The shared variables keep the names by which the whole program knows them.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "console/key.h"
#include "console/platform.h"
#include "console/screen.h"

namespace tessalum {

// The rows of the lesson area: text on rows 1-20, the verdict on row 21 and
// the prompts on row 22.
inline constexpr int kLastTextRow = 20;
inline constexpr int kFeedbackRow = 21;
inline constexpr int kPromptRow = 22;
// The status lines: the rule, a row of kRuleCharacter, on row 23 and the
// hints on rows 24 and 25.
inline constexpr int kRuleRow = 23;
inline constexpr char kRuleCharacter = '*';
// Overlaid text stops after this column.
inline constexpr int kLastOverlayColumn = 79;

// The column from which `text` stands centred on a row: 40 - (length div 2),
// the rule of PrintCentred and of every centred line of the lessons and menus.
int CentredColumn(std::string_view text);
// The column from which the closing and start-failure screens centre `text`:
// (80 - length) div 2. Those screens were laid out by this rule, which for an
// odd length stands one column left of CentredColumn; their lines keep it.
int ClosingScreenColumn(std::string_view text);
// The column from which `text` has as many blank columns on its right as on
// its left: (80 - length) div 2 + 1. The review's offer stands so, one column
// right of CentredColumn, being of even length.
int EvenMarginsColumn(std::string_view text);

// The hints of the status lines, each the index of its text in HintLines:
// row 24 shows the menu's or a lesson's navigation hint, row 25 always the
// quit hint.
enum class Hint { kMenu = 0, kQuit = 1, kLesson = 2, kExercise = 3 };

class Console {
 public:
  explicit Console(Platform& platform) : platform_(platform), screen_([&platform] { platform.SoundBell(); }) {}
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  Screen& screen() { return screen_; }
  const Screen& screen() const { return screen_; }

  // Where the next locate goes. CursorRow 0 stands for the position above
  // row 1: routines that write a new line add 1 before placing.
  int CursorRow() const { return cursor_row_; }
  int CursorCol() const { return cursor_col_; }
  std::array<std::string, 4> HintLines;  // by Hint
  // The navigation hint that row 24 shows at each ShowStatusLines from now
  // on: the menu's, or that of the lesson being played.
  void ShowNavHintOf(Hint hint) { nav_hint_ = hint; }
  Hint NavHint() const { return nav_hint_; }

  // Moves the cursor to (row, col) and places the screen's there.
  void LocateCursor(int row, int col);
  // Moves the cursor to (row, col) without placing the screen's there: the
  // next write that locates places it (row 0 cannot be placed).
  void MoveCursor(int row, int col);
  // `text`, at most 79 characters, on `row` from column 40 - (length div 2);
  // CursorRow and CursorCol are left where it began.
  void PrintCentred(int row, std::string_view text);
  // Blanks columns 1-79 of rows 1-22.
  void ClearLessonArea();
  // Blanks columns 1-40 of rows 1-20 and columns 1-79 of row 21.
  void ClearTextHalf();
  // The rule of asterisks and the two hints on rows 23-25.
  void ShowStatusLines();
  // Writes the 26 characters of `text` from (row, col), leaving what lies
  // under its blanks, as one figure label; stops after column 79.
  void OverlayText(int row, int col, std::string_view text);

  // Waits for a key of any kind.
  Key WaitKey();
  // Waits until `accepts` takes a key, ringing the bell for every other key,
  // and gives the key taken.
  Key WaitForKeyIn(const std::function<bool(const Key&)>& accepts);
  // Waits for the space bar, ringing the bell for every other key.
  void WaitSpace();
  // The one way the bell is rung.
  void RingBell();
  // Ends the run here if a request to stop it has come in meanwhile.
  void EndIfInterrupted() { platform_.EndIfInterrupted(); }

 private:
  Hint nav_hint_ = Hint::kMenu;
  void LocateCursor() { LocateCursor(cursor_row_, cursor_col_); }

  Platform& platform_;
  Screen screen_;
  int cursor_row_ = 0;
  int cursor_col_ = 0;
  std::uint8_t last_label_ = Screen::kNoLabel;  // the number of the last label written
};

}  // namespace tessalum
