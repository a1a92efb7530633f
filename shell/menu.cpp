/*
 * Runs the two-level menu as a loop over steps: each routine does its part and returns the next
 * step, with the letter it concerns, and Perform calls the routine for it. Entering a page sets
 * page_ and main_choice_ and resets the attempt's record; ShowMenuPage then draws page_, and
 * MenuKeys turns a typed letter into a detail page or a lesson. A finished lesson leads back to
 * its detail page. main_choice_ decides what a letter means, so it must be set before keys are
 * read.
 */
#include "shell/menu.h"

namespace tessalum {

namespace {

using Texts = MenuTextTable;

// Pages hold pointers to members of the text table, so the strings are looked up only when a page
// is drawn. The two entry slots left over here are null pointers; entry_count keeps the drawing
// loop off them.
constexpr MenuPage kMainPage{
    &Texts::banner, &Texts::title, &Texts::main_heading, {&Texts::users_guide, &Texts::algebra}, 2};
constexpr MenuPage kDetailPageA{
    &Texts::empty, &Texts::users_guide, &Texts::detail_heading, {&Texts::using_the_module, &Texts::organization}, 2};
// The last entry is blank, as the page was laid out.
constexpr MenuPage kDetailPageB{&Texts::empty,
                                &Texts::algebra,
                                &Texts::detail_heading,
                                {&Texts::definitions, &Texts::with_helpsteps, &Texts::without_helpsteps, &Texts::empty},
                                4};

const std::string kBoxRule(51, '*');
const std::string kMenuPrompt = "SELECT ONE OF THE ABOVE";
// The rule's 51 stars span columns 15 to 65 inclusive (65 - 15 + 1), so these two must change
// together with its length.
constexpr int kBoxLeftColumn = 15;
constexpr int kBoxRightColumn = 65;
constexpr int kFirstEntryRow = 9;
constexpr int kEntryColumn = 10;
constexpr char kUsersGuideLetter = 'A';
constexpr char kAlgebraLetter = 'B';

// The text from its nth character on; a shorter text gives the empty text.
std::string FromCharacter(const std::string& text, std::size_t n) {
  // Counts from 1: with n = 3, "abcd" gives "cd". The size test comes first because substr throws
  // when its start lies past the end.
  return text.size() < n ? std::string() : text.substr(n - 1);
}

}  // namespace

Menu::Menu(Console& console, const MenuTextTable& menu_texts, LessonPlayer& lesson, HandOff& hand_off, Attempt& attempt)
    : console_(console), menu_texts_(menu_texts), lesson_(lesson), hand_off_(hand_off), attempt_(attempt) {}

void Menu::MainMenu() {
  Next next{Step::kMainMenu};
  // Nothing leaves this loop but an exception; Program::Run catches the RunEnd that ends a run.
  for (;;) next = Perform(next);
}

Menu::Next Menu::Perform(Next next) {
  switch (next.step) {
    case Step::kMainMenu: return EnterMainMenu();
    case Step::kShowDetailPage: return ShowDetailPage(next.letter);
    case Step::kShowMenuPage: return ShowMenuPage();
    case Step::kMenuKeys: return MenuKeys();
    case Step::kRunLesson: return RunLesson(next.letter);
  }
  return {Step::kMainMenu};
}

Menu::Next Menu::EnterMainMenu() {
  page_ = kMainPage;
  // No key leads to the main page, so a run resumed from here has nothing to replay.
  attempt_.ReachedBy({});
  main_choice_ = MainEntry::kNone;
  lesson_.ForgetLessonChoice();
  console_.ShowNavHintOf(Hint::kMenu);
  return {Step::kShowMenuPage};
}

Menu::Next Menu::ShowDetailPage(char main_letter) {
  // Whatever is not A counts as the algebra entry. Callers pass only A or B, from keys already
  // filtered or from MainLetter.
  const bool users_guide = main_letter == kUsersGuideLetter;
  page_ = users_guide ? kDetailPageA : kDetailPageB;
  // A detail page shows nothing of what was done before it: the main page's
  // letter alone leads to it.
  attempt_.ReachedBy({CharacterKey(static_cast<unsigned char>(main_letter))});
  console_.ShowNavHintOf(Hint::kMenu);
  main_choice_ = users_guide ? MainEntry::kUsersGuide : MainEntry::kAlgebra;
  return {Step::kShowMenuPage};
}

Menu::Next Menu::ShowMenuPage() {
  Screen& screen = console_.screen();
  screen.ClearScreen();
  console_.PrintCentred(1, kBoxRule);
  PrintCentredWithBoxSides(2, FromCharacter(menu_texts_.*page_.banner, 3));
  PrintCentredWithBoxSides(3, FromCharacter(menu_texts_.*page_.title, 4));
  PrintCentredWithBoxSides(4, menu_texts_.*page_.heading);
  console_.PrintCentred(5, kBoxRule);
  int row = kFirstEntryRow;
  // Entries stand on every second row: four of them take rows 9, 11, 13 and 15.
  for (std::size_t entry = 0; entry < page_.entry_count; ++entry, row += 2) {
    screen.SetCursor(row, kEntryColumn);
    screen.PutLine(menu_texts_.*page_.entries[entry]);
    screen.PutLine("");
  }
  console_.PrintCentred(kPromptRow, kMenuPrompt);
  console_.ShowStatusLines();
  return {Step::kMenuKeys};
}

void Menu::PrintCentredWithBoxSides(int row, const std::string& text) {
  Screen& screen = console_.screen();
  // The text goes first, so that the sides are still drawn when a long text reaches their columns.
  console_.PrintCentred(row, text);
  screen.SetCursor(row, kBoxLeftColumn);
  screen.PutText("*");
  screen.SetCursor(row, kBoxRightColumn);
  screen.PutText("*");
}

Menu::Next Menu::MenuKeys() {
  for (;;) {
    // Written again on each pass, because a quit answered with N comes back here without the page
    // being redrawn.
    console_.PrintCentred(kPromptRow, kMenuPrompt);
    const bool on_main_page = main_choice_ == MainEntry::kNone;
    const Key key = console_.WaitForKeyIn([&](const Key& typed) {
      return typed == CharacterKey('M') || typed == CharacterKey('Q') || TakesEntryLetter(typed);
    });
    // M and Q are settled before any entry letter, so a lesson listed under either could not be
    // chosen.
    if (key == CharacterKey('M')) return {Step::kMainMenu};
    if (key != CharacterKey('Q')) {
      return {on_main_page ? Step::kShowDetailPage : Step::kRunLesson, static_cast<char>(key.Code())};
    }
    hand_off_.ConfirmQuit();
  }
}

// The letters of the main page's two entries, and on a detail page those of
// the lessons that the lesson table lists there.
bool Menu::TakesEntryLetter(const Key& key) const {
  // An extended key's code is a scan code, which may equal the code of a letter.
  if (key.IsExtended()) return false;
  const char letter = static_cast<char>(key.Code());
  if (main_choice_ == MainEntry::kNone) return letter == kUsersGuideLetter || letter == kAlgebraLetter;
  return LessonKindOf(MainLetter(), letter).has_value();
}

// Meaningful only on a detail page: with kNone it would give B as well.
char Menu::MainLetter() const { return main_choice_ == MainEntry::kUsersGuide ? kUsersGuideLetter : kAlgebraLetter; }

Menu::Next Menu::RunLesson(char detail_letter) {
  const char main_letter = MainLetter();
  // The value is present because MenuKeys let the letter through on the same lookup; a new caller
  // would have to check it first, or value() throws.
  const LessonKind lesson = LessonKindOf(main_letter, detail_letter).value();
  if (lesson.review_after) {
    RunWithReview(lesson);
  } else {
    lesson_.PlayLesson(lesson);
  }
  hand_off_.CloseLessonFile();
  lesson_.ForgetLessonChoice();
  // Going through the detail page again cuts the record back to the main letter, dropping the keys
  // typed in the lesson.
  return {Step::kShowDetailPage, main_letter};
}

// The lesson, with the review of its unanswered questions and its score; a
// restart asked for during the review plays it again.
void Menu::RunWithReview(const LessonKind& lesson) {
  PlayWithReview(lesson_, lesson, [&] { hand_off_.CloseLessonFile(); });
}

// Only a lesson played to its end is reviewed and scored; any other outcome returns at once. A
// review that is not done runs `between_plays` and starts over, so the score is shown once, after
// the last review.
void PlayWithReview(LessonPlayer& lesson, const LessonKind& kind, const std::function<void()>& between_plays) {
  for (;;) {
    const LessonOutcome outcome = lesson.PlayLesson(kind);
    if (outcome != LessonOutcome::kEnded) return;
    if (lesson.ReviewUnanswered() == ReviewOutcome::kDone) break;
    between_plays();
  }
  lesson.ScoreSummary();
}

}  // namespace tessalum
