// The terminal library started on a pseudo-terminal of 25 by 80 that the
// benchmark reads, so that what the terminal front-end writes can be counted.
#pragma once

#include <curses.h>

#include <cstddef>

namespace tessalum::bench {

class PseudoTerminal {
 public:
  // Starts the library in full-screen mode on an xterm of 25 rows and 80
  // columns, in UTF-8, and takes what its start wrote.
  PseudoTerminal();
  ~PseudoTerminal();
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  // The number of bytes written to the terminal since the last call, once
  // all of them have arrived.
  std::size_t TakeOutput();

 private:
  int controller_fd_ = -1;
  int terminal_fd_ = -1;
  FILE* output_ = nullptr;
  FILE* input_ = nullptr;
  SCREEN* screen_ = nullptr;
};

}  // namespace tessalum::bench
