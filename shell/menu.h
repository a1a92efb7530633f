// The two-level menu: the main page, the two detail pages whose entries are
// lessons, and the running of the lesson chosen. The menu passes control
// among its routines as a loop over its states; none of them returns.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "console/console.h"
#include "lesson/lesson_player.h"
#include "shell/attempt.h"
#include "shell/hand_off.h"
#include "shell/startup.h"

namespace tessalum {

// A menu page, as the menu texts it shows: three lines of its box, then its
// entries.
struct MenuPage {
  using Text = std::string MenuTextTable::*;
  Text banner;
  Text title;
  Text heading;
  std::array<Text, 4> entries;
  std::size_t entry_count;
};

// The entry of the main page whose detail page is shown; kNone on the main page.
enum class MainEntry { kNone, kUsersGuide, kAlgebra };

// A lesson followed by the review of its unanswered questions and its score,
// as the exercises are played; a restart asked for during the review plays
// it again. `between_plays` runs before a play again (it closes the lesson file).
void PlayWithReview(LessonPlayer& lesson, const LessonKind& kind, const std::function<void()>& between_plays);

class Menu {
 public:
  // Each page shown tells `attempt` the keys that lead to it from the start.
  Menu(Console& console, const MenuTextTable& menu_texts, LessonPlayer& lesson, HandOff& hand_off, Attempt& attempt);

  // Runs from the main page until the run ends.
  [[noreturn]] void MainMenu();

  MainEntry MainChoice() const { return main_choice_; }

 private:
  enum class Step { kMainMenu, kShowDetailPage, kShowMenuPage, kMenuKeys, kRunLesson };
  // The next step, and the letter of the entry it acts on.
  struct Next {
    Step step;
    char letter = ' ';
  };

  Next Perform(Next next);
  Next EnterMainMenu();
  Next ShowDetailPage(char main_letter);
  Next ShowMenuPage();
  Next MenuKeys();
  Next RunLesson(char detail_letter);
  bool TakesEntryLetter(const Key& key) const;
  // The main page's letter of the detail page shown.
  char MainLetter() const;
  void RunWithReview(const LessonKind& lesson);
  void PrintCentredWithBoxSides(int row, const std::string& text);
  Console& console_;
  const MenuTextTable& menu_texts_;
  LessonPlayer& lesson_;
  HandOff& hand_off_;
  Attempt& attempt_;
  MenuPage page_{};
  MainEntry main_choice_ = MainEntry::kNone;
};

}  // namespace tessalum
