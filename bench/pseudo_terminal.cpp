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
  reader_ = std::thread([this] { ReadAll(); });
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
  // The reader's read fails once no program side is open.
  reader_.join();
  ::close(controller_fd_);
}

void PseudoTerminal::ReadAll() {
  char buffer[16384];
  for (;;) {
    const ssize_t got = ::read(controller_fd_, buffer, sizeof buffer);
    const std::lock_guard<std::mutex> lock(mutex_);
    if (got <= 0) {
      closed_ = true;
      marked_.notify_all();
      return;
    }
    for (ssize_t at = 0; at < got; ++at) {
      if (buffer[at] != kEndMark) {
        ++bytes_;
        continue;
      }
      ++marks_;
      marked_.notify_all();
    }
  }
}

std::size_t PseudoTerminal::TakeOutput() {
  if (::write(terminal_fd_, &kEndMark, 1) != 1) throw std::runtime_error("cannot write to the pseudo-terminal");
  std::unique_lock<std::mutex> lock(mutex_);
  marked_.wait(lock, [this] { return marks_ > 0 || closed_; });
  if (marks_ == 0) throw std::runtime_error("cannot read the pseudo-terminal");
  --marks_;
  const std::size_t bytes = bytes_;
  bytes_ = 0;
  return bytes;
}

}  // namespace tessalum::bench
