/*
 * Asks terminfo whether the terminal has a cursor-moving string.
 */
#include "terminal/cursor_addressing.h"

#include <curses.h>
#include <term.h>

#include <string>

namespace tessalum {

bool CanMoveTheCursor(int out_fd) {
  int error = 0;
  // With an error pointer given, setupterm returns on failure instead of exiting.
  if (setupterm(nullptr, out_fd, &error) != OK) return false;
  std::string name = "cup";
  const char* move = tigetstr(name.data());
  const bool can = move != nullptr && move != reinterpret_cast<char*>(-1);
  del_curterm(cur_term);
  return can;
}

}  // namespace tessalum
