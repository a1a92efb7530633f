/*
 * Keeps a text position of its own beside that of the screen model, and builds the drawing,
 * clearing and key-waiting routines on the two. LocateCursor sets both positions, MoveCursor just
 * its own, and the clearing routines leave the row at 0 for the next writer to count up from.
 * Drawing goes to the model; WaitKey presents it before it waits.
 */
#include "console/console.h"

namespace tessalum {

namespace {

constexpr int kCentreColumn = 40;
constexpr int kLessonAreaRows = kPromptRow;
constexpr int kNavHintRow = 24;
constexpr int kQuitHintRow = 25;

const std::string kLessonAreaBlanks(79, ' ');
const std::string kTextHalfBlanks(40, ' ');
const std::string kRule(Screen::kColumns, kRuleCharacter);

}  // namespace

// For 5 characters this gives 40 - 2 = 38, where ClosingScreenColumn gives 75 / 2 = 37; for 6 both
// give 37.
int CentredColumn(std::string_view text) { return kCentreColumn - static_cast<int>(text.size() / 2); }

int ClosingScreenColumn(std::string_view text) { return static_cast<int>(Screen::kColumns - text.size()) / 2; }

int EvenMarginsColumn(std::string_view text) { return ClosingScreenColumn(text) + 1; }

void Console::LocateCursor(int row, int col) {
  MoveCursor(row, col);
  screen_.SetCursor(row, col);
}

void Console::MoveCursor(int row, int col) {
  cursor_row_ = row;
  cursor_col_ = col;
}

void Console::PrintCentred(int row, std::string_view text) {
  LocateCursor(row, CentredColumn(text));
  screen_.PutText(text);
}

void Console::ClearLessonArea() {
  screen_.SetCursor(1, 1);
  for (int row = 1; row <= kLessonAreaRows; ++row) screen_.PutLine(kLessonAreaBlanks);
  screen_.DescribeFigure("");
  cursor_row_ = 0;
}

void Console::ClearTextHalf() {
  screen_.SetCursor(1, 1);
  for (int row = 1; row <= kLastTextRow; ++row) screen_.PutLine(kTextHalfBlanks);
  screen_.SetCursor(kFeedbackRow, 1);
  screen_.PutLine(kLessonAreaBlanks);
  cursor_row_ = 0;
}

void Console::ShowStatusLines() {
  LocateCursor(kRuleRow, 1);
  screen_.PutText(kRule);
  LocateCursor(kNavHintRow, 1);
  screen_.PutText(HintLines.at(static_cast<std::size_t>(nav_hint_)));
  LocateCursor(kQuitHintRow, 1);
  screen_.PutText(HintLines.at(static_cast<std::size_t>(Hint::kQuit)));
}

// Labels run from 1 to 255 and then start at 1 again, so 0 is never given to an overlay.
void Console::OverlayText(int row, int col, std::string_view text) {
  MoveCursor(row, col);
  // Each overlay is one label: a read-out reads it apart from the body text.
  last_label_ = static_cast<std::uint8_t>(last_label_ % 255 + 1);
  for (char c : text) {
    // Placed anew for each character, because a skipped blank does not move the screen's cursor.
    LocateCursor();
    if (c != ' ') screen_.PutText(std::string_view(&c, 1), last_label_);
    ++cursor_col_;
    if (cursor_col_ > kLastOverlayColumn) return;
  }
  cursor_col_ = 1;
}

Key Console::WaitKey() {
  platform_.Present(screen_);
  return platform_.WaitForKey();
}

Key Console::WaitForKeyIn(const std::function<bool(const Key&)>& accepts) {
  for (;;) {
    const Key key = WaitKey();
    if (accepts(key)) return key;
    platform_.KeyRefused();
    RingBell();
  }
}

void Console::WaitSpace() {
  WaitForKeyIn([](const Key& key) { return key == kSpaceKey; });
}

// Goes through the screen, which the constructor gave a callback to the platform's SoundBell.
void Console::RingBell() { screen_.PutText("\a"); }

}  // namespace tessalum
