#include "shell/menu.h"

namespace tessalum {

namespace {

using namespace menu_text;

constexpr MenuPage kMainPage{kBanner, kTitle, kMainHeading, kUsersGuide, kAlgebra};
constexpr MenuPage kDetailPageA{kEmpty, kUsersGuide, kDetailHeading, kUsingTheModule, kOrganization};
constexpr MenuPage kDetailPageB{kEmpty, kAlgebra, kDetailHeading, kDefinitions, kEmpty};

const std::string kBoxRule(51, '*');
const std::string kMenuPrompt = "SELECT ONE OF THE ABOVE";
constexpr int kBoxLeftColumn = 15;
constexpr int kBoxRightColumn = 65;
constexpr int kFirstEntryRow = 9;
constexpr int kEntryColumn = 10;
constexpr int kLessonHint = 2;
constexpr int kExerciseHint = 3;

// The text from its nth character on; a shorter text gives the empty text.
std::string FromCharacter(const std::string& text, std::size_t n) {
  return text.size() < n ? std::string() : text.substr(n - 1);
}

// The character of an ordinary key, as the menu's choices keep it.
std::string Letter(const Key& key) { return std::string(1, static_cast<char>(key.Code())); }

}  // namespace

Menu::Menu(Console& console, const MenuTextTable& menu_texts, LessonPlayer& lesson, HandOff& hand_off)
    : console_(console), menu_texts_(menu_texts), lesson_(lesson), hand_off_(hand_off) {}

void Menu::MainMenu() {
  Step step = Step::kMainMenu;
  for (;;) step = Perform(step);
}

Menu::Step Menu::Perform(Step step) {
  switch (step) {
    case Step::kMainMenu: return EnterMainMenu();
    case Step::kShowDetailPage: return ShowDetailPage();
    case Step::kShowMenuPage: return ShowMenuPage();
    case Step::kMenuKeys: return MenuKeys();
    case Step::kRunLesson: return RunLesson();
  }
  return Step::kMainMenu;
}

Menu::Step Menu::EnterMainMenu() {
  page_ = kMainPage;
  MainChoice = " ";
  lesson_.DetailChoice = " ";
  console_.NavHintIndex = 0;
  console_.QuitHintIndex = 1;
  return Step::kShowMenuPage;
}

Menu::Step Menu::ShowDetailPage() {
  page_ = console_.LastKey == CharacterKey('A') ? kDetailPageA : kDetailPageB;
  console_.NavHintIndex = 0;
  console_.QuitHintIndex = 1;
  MainChoice = Letter(console_.LastKey);
  return Step::kShowMenuPage;
}

Menu::Step Menu::ShowMenuPage() {
  Screen& screen = console_.screen();
  screen.ClearScreen();
  console_.CursorRow = 0;
  console_.LineText = kBoxRule;
  console_.PrintCentred();
  PrintCentredWithBoxSides(FromCharacter(menu_texts_[static_cast<std::size_t>(page_.banner)], 3));
  PrintCentredWithBoxSides(FromCharacter(menu_texts_[static_cast<std::size_t>(page_.title)], 4));
  PrintCentredWithBoxSides(menu_texts_[static_cast<std::size_t>(page_.heading)]);
  console_.LineText = kBoxRule;
  console_.PrintCentred();
  int row = kFirstEntryRow;
  for (int entry = page_.first_entry; entry <= page_.last_entry; ++entry, row += 2) {
    screen.SetCursor(row, kEntryColumn);
    screen.PutLine(menu_texts_[static_cast<std::size_t>(entry)]);
    screen.PutLine("");
  }
  screen.SetCursor(22, 29);
  screen.PutText(kMenuPrompt);
  console_.ShowStatusLines();
  return Step::kMenuKeys;
}

void Menu::PrintCentredWithBoxSides(const std::string& text) {
  Screen& screen = console_.screen();
  console_.LineText = text;
  console_.PrintCentred();
  screen.SetCursor(console_.CursorRow, kBoxLeftColumn);
  screen.PutText("*");
  screen.SetCursor(console_.CursorRow, kBoxRightColumn);
  screen.PutText("*");
}

Menu::Step Menu::MenuKeys() {
  for (;;) {
    console_.CursorRow = 21;
    console_.LineText = kMenuPrompt;
    console_.PrintCentred();
    console_.WaitKey();
    const Key& key = console_.LastKey;
    if (!key.IsCharacterIn('A', 'Q')) {
      console_.RingBell();
      continue;
    }
    if (key == CharacterKey('M')) return Step::kMainMenu;
    if (key == CharacterKey('Q')) {
      hand_off_.ConfirmQuit();
      continue;
    }
    const bool on_main_page = MainChoice == " ";
    const char last_letter = on_main_page || MainChoice == "A" ? 'B' : 'C';
    if (key.IsCharacterIn('A', last_letter)) return on_main_page ? Step::kShowDetailPage : Step::kRunLesson;
    console_.RingBell();
  }
}

Menu::Step Menu::RunLesson() {
  const std::string detail = Letter(console_.LastKey);
  if (MainChoice == "A") {
    lesson_.LessonFileName = MainChoice + detail + " ";
    SetLessonHints(kLessonHint);
    lesson_.PlayLesson();
    hand_off_.CloseLessonFile();
    console_.LastKey = CharacterKey(static_cast<unsigned char>(lesson_.LessonFileName[0]));
    return Step::kShowDetailPage;
  }
  lesson_.DetailChoice = detail;
  if (detail == "C") {
    RunAlgebraExercises();
  } else {
    lesson_.LessonFileName = MainChoice + detail + detail;
    SetLessonHints(kLessonHint);
    lesson_.PlayLesson();
  }
  hand_off_.CloseLessonFile();
  console_.LastKey = CharacterKey(static_cast<unsigned char>(MainChoice[0]));
  lesson_.DetailChoice = " ";
  return Step::kShowDetailPage;
}

// The exercise lesson, with the review of its unanswered questions and its
// score; a restart asked for during the review plays it again.
void Menu::RunAlgebraExercises() {
  lesson_.LessonFileName = "BCC";
  for (;;) {
    SetLessonHints(kExerciseHint);
    if (!lesson_.PlayLesson() || console_.LastKey == CharacterKey('M')) return;
    lesson_.ReviewUnanswered();
    if (console_.LastKey != CharacterKey('R')) break;
    hand_off_.CloseLessonFile();
  }
  lesson_.ScoreSummary();
}

void Menu::SetLessonHints(int nav_hint_index) {
  console_.NavHintIndex = nav_hint_index;
  console_.QuitHintIndex = 1;
}

}  // namespace tessalum
