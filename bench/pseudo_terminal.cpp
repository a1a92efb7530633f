#include "bench/pseudo_terminal.h"

#include <pty.h>
#include <unistd.h>

#include <clocale>
#include <stdexcept>

#include "console/screen.h"
#include "terminal/terminal_session.h"

namespace tessalum::bench {

namespace {

// Written after the library's output, never part of it: the output has all
// arrived when it does. Output to a pseudo-terminal reaches the reading side
// a moment after the write returns.
constexpr char kEndMark = '\0';

}  // namespace

PseudoTerminal::PseudoTerminal() {
  winsize size{};
  size.ws_row = Screen::kRows;
  size.ws_col = Screen::kColumns;
  if (::openpty(&controller_fd_, &terminal_fd_, nullptr, nullptr, &size) != 0) {
    throw std::runtime_error("no pseudo-terminal");
  }
  std::setlocale(LC_CTYPE, "C.UTF-8");
  output_ = ::fdopen(::dup(terminal_fd_), "w");
  input_ = ::fdopen(::dup(terminal_fd_), "r");
  screen_ = newterm("xterm-256color", output_, input_);
  if (screen_ == nullptr) throw std::runtime_error("the terminal library cannot drive xterm-256color");
  set_term(screen_);
  EnterFullScreenMode();
  refresh();
  TakeOutput();
}

PseudoTerminal::~PseudoTerminal() {
  endwin();
  delscreen(screen_);
  std::fclose(output_);
  std::fclose(input_);
  ::close(terminal_fd_);
  ::close(controller_fd_);
}

std::size_t PseudoTerminal::TakeOutput() {
  if (::write(terminal_fd_, &kEndMark, 1) != 1) throw std::runtime_error("cannot write to the pseudo-terminal");
  std::size_t bytes = 0;
  char buffer[16384];
  for (;;) {
    const ssize_t got = ::read(controller_fd_, buffer, sizeof buffer);
    if (got <= 0) throw std::runtime_error("cannot read the pseudo-terminal");
    bytes += static_cast<std::size_t>(got);
    if (buffer[got - 1] == kEndMark) return bytes - 1;
  }
}

}  // namespace tessalum::bench
