// The terminal library started on a pseudo-terminal of 25 by 80 that the
// benchmark reads, so that what the terminal front-end writes can be counted.
// A thread reads the bytes as they come, so that a write larger than the
// pseudo-terminal's buffer (a picture) never waits for the count.
#pragma once

#include <curses.h>

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <thread>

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
  // The program's side, for what writes beside the library.
  int terminal_fd() const { return terminal_fd_; }

 private:
  int controller_fd_ = -1;
  int terminal_fd_ = -1;
  FILE* output_ = nullptr;
  FILE* input_ = nullptr;
  SCREEN* screen_ = nullptr;

  void ReadAll();

  std::mutex mutex_;
  std::condition_variable marked_;
  std::size_t bytes_ = 0;  // read since the last end mark
  int marks_ = 0;          // end marks read and not yet taken
  bool closed_ = false;
  std::thread reader_;
};

}  // namespace tessalum::bench
