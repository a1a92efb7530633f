#include "shell/startup.h"

namespace tessalum {

namespace {

MenuTextTable MakeMenuTexts() {
  MenuTextTable texts;
  texts.banner = "  ZEPHYL SOFTWARE";
  texts.title = "   VAQ TESSALUM";
  texts.users_guide = "A. SYSTEM USER'S GUIDE";
  texts.algebra = "B. Algebra";
  texts.using_the_module = "A. Using the ALGEBRA MODULE";
  texts.organization = "B. Organization Of The System";
  texts.definitions = "A. Definitions, Analysis And Strategies";
  texts.with_helpsteps = "B. Examples With HELPSTEPS";
  texts.without_helpsteps = "C. Examples Without HELPSTEPS";
  texts.main_heading = "MAIN MENU";
  texts.detail_heading = "Detail Menu";
  return texts;
}

std::array<std::string, 4> MakeHintLines() {
  // Character code 27, the left arrow, pictures the Back key (Backspace).
  return {
      "M = Main Menu                ",
      "Q = Quit",
      "R = Restart  M = Menu  \x1b = Back ",
      "R = Restart  M = Menu  O = Omit  \x1b = Back ",
  };
}

}  // namespace

void StartUp(Console& console, Platform& platform, MenuTextTable& menu_texts) {
  Screen& screen = console.screen();
  screen.ClearScreen();
  if (!platform.GetCapsLock()) platform.SwitchCapsLockOn();
  // The canvas has no function-key label line to switch off and only the one
  // graphics mode, so selecting the mode is the second clear.
  screen.ClearScreen();
  console.MoveCursor(console.CursorRow(), 1);
  menu_texts = MakeMenuTexts();
  console.HintLines = MakeHintLines();
}

}  // namespace tessalum
