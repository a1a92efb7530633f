// Start-up: the keyboard made to deliver capitals, the cleared screen and the
// fixed tables of texts that the menu and the status lines show.
#pragma once

#include <string>

#include "console/console.h"

namespace tessalum {

// The texts the menu pages are made of, set once at start-up.
struct MenuTextTable {
  std::string banner;
  std::string title;
  std::string users_guide;
  std::string algebra;
  std::string using_the_module;
  std::string organization;
  std::string definitions;
  std::string with_helpsteps;
  std::string without_helpsteps;
  std::string empty;  // an entry or banner line left blank
  std::string main_heading;
  std::string detail_heading;
};

// Runs once, before anything is shown.
void StartUp(Console& console, Platform& platform, MenuTextTable& menu_texts);

}  // namespace tessalum
