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

void Console::LocateCursor() { screen_.SetCursor(CursorRow, CursorCol); }

void Console::PrintCentred(int row, std::string_view text) {
  CursorRow = row;
  CursorCol = kCentreColumn - static_cast<int>(text.size() / 2);
  LocateCursor();
  screen_.PutText(text);
}

void Console::ClearLessonArea() {
  screen_.SetCursor(1, 1);
  for (int row = 1; row <= kLessonAreaRows; ++row) screen_.PutLine(kLessonAreaBlanks);
  CursorRow = 0;
}

void Console::ClearTextHalf() {
  screen_.SetCursor(1, 1);
  for (int row = 1; row <= kLastTextRow; ++row) screen_.PutLine(kTextHalfBlanks);
  screen_.SetCursor(kFeedbackRow, 1);
  screen_.PutLine(kLessonAreaBlanks);
  CursorRow = 0;
}

void Console::ShowStatusLines() {
  CursorCol = 1;
  CursorRow = kRuleRow;
  LocateCursor();
  screen_.PutText(kRule);
  CursorRow = kNavHintRow;
  LocateCursor();
  screen_.PutText(HintLines.at(static_cast<std::size_t>(NavHintIndex)));
  CursorRow = kQuitHintRow;
  LocateCursor();
  screen_.PutText(HintLines.at(static_cast<std::size_t>(Hint::kQuit)));
}

void Console::OverlayText(std::string_view text) {
  // Each overlay is one label: a read-out reads it apart from the body text.
  last_label_ = static_cast<std::uint8_t>(last_label_ % 255 + 1);
  for (char c : text) {
    LocateCursor();
    if (c != ' ') screen_.PutText(std::string_view(&c, 1), last_label_);
    ++CursorCol;
    if (CursorCol > kLastOverlayColumn) return;
  }
  CursorCol = 1;
}

Key Console::WaitKey() {
  platform_.Present(screen_);
  return platform_.WaitForKey();
}

Key Console::WaitForKeyIn(const std::function<bool(const Key&)>& accepts) {
  for (;;) {
    const Key key = WaitKey();
    if (accepts(key)) return key;
    RingBell();
  }
}

void Console::WaitSpace() {
  WaitForKeyIn([](const Key& key) { return key == kSpaceKey; });
}

void Console::RingBell() { screen_.PutText("\a"); }

}  // namespace tessalum
