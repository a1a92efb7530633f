// The two-level menu: the main page, the two detail pages whose entries are
// lessons, and the running of the lesson chosen. The menu passes control
// among its routines as a loop over its states; none of them returns.
#pragma once

#include <string>

#include "console/console.h"
#include "lesson/lesson_player.h"
#include "shell/hand_off.h"
#include "shell/startup.h"

namespace tessalum {

// Five indices into the menu texts.
struct MenuPage {
  int banner;
  int title;
  int heading;
  int first_entry;
  int last_entry;
};

class Menu {
 public:
  Menu(Console& console, const MenuTextTable& menu_texts, LessonPlayer& lesson, HandOff& hand_off);

  // Runs from the main page until the run ends.
  [[noreturn]] void MainMenu();

  std::string MainChoice;

 private:
  enum class Step { kMainMenu, kShowDetailPage, kShowMenuPage, kMenuKeys, kRunLesson };

  Step Perform(Step step);
  Step EnterMainMenu();
  Step ShowDetailPage();
  Step ShowMenuPage();
  Step MenuKeys();
  Step RunLesson();
  void RunAlgebraExercises();
  void PrintCentredWithBoxSides(const std::string& text);
  void SetLessonHints(int nav_hint_index);

  Console& console_;
  const MenuTextTable& menu_texts_;
  LessonPlayer& lesson_;
  HandOff& hand_off_;
  MenuPage page_{};
};

}  // namespace tessalum
