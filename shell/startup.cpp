#include "shell/startup.h"

namespace tessalum {

namespace {

MenuTextTable MakeMenuTexts() {
  using namespace menu_text;
  MenuTextTable texts;
  texts[kBanner] = "  ZEPHYL SOFTWARE";
  texts[kTitle] = "   VAQ TESSALUM";
  texts[kUsersGuide] = "A. SYSTEM USER'S GUIDE";
  texts[kAlgebra] = "B. Algebra";
  texts[kUsingTheModule] = "A. Using the ALGEBRA MODULE";
  texts[kOrganization] = "B. Organization Of The System";
  texts[kDefinitions] = "A. Definitions, Analysis And Strategies";
  texts[kWithHelpsteps] = "B. Examples With HELPSTEPS";
  texts[kWithoutHelpsteps] = "C. Examples Without HELPSTEPS";
  texts[kMainHeading] = "MAIN MENU";
  texts[kDetailHeading] = "Detail Menu";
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
  console.CursorCol = 1;
  menu_texts = MakeMenuTexts();
  console.HintLines = MakeHintLines();
}

}  // namespace tessalum
