#include "common/signals/signal_pipe.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace tessalum {

namespace {

// The write end for the handler, which can reach nothing else.
volatile sig_atomic_t handler_fd = -1;
// Set by the handler, so that a look between lesson records costs no system call.
volatile sig_atomic_t signal_pending = 0;

extern "C" void NoteSignal(int signal_number) {
  const int saved_errno = errno;
  signal_pending = 1;
  const auto byte = static_cast<unsigned char>(signal_number);
  // A full pipe already holds enough to wake the wait; the byte may be dropped.
  [[maybe_unused]] const ssize_t written = ::write(handler_fd, &byte, 1);
  errno = saved_errno;
}

struct sigaction Catching() {
  struct sigaction action {};
  action.sa_handler = NoteSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  return action;
}

}  // namespace

SignalPipe::SignalPipe(std::initializer_list<int> caught) : caught_(caught) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) {
    throw std::runtime_error(std::string("cannot create the signal pipe: ") + std::strerror(errno));
  }
  read_fd_ = fds[0];
  write_fd_ = fds[1];
  handler_fd = write_fd_;
  const struct sigaction action = Catching();
  former_.resize(caught_.size());
  for (std::size_t i = 0; i < caught_.size(); ++i) ::sigaction(caught_[i], &action, &former_[i]);
}

SignalPipe::~SignalPipe() {
  for (std::size_t i = 0; i < caught_.size(); ++i) ::sigaction(caught_[i], &former_[i], nullptr);
  handler_fd = -1;
  ::close(read_fd_);
  ::close(write_fd_);
}

bool SignalPipe::Pending() const { return signal_pending != 0; }

std::vector<int> SignalPipe::TakeSignals() {
  // Cleared before the pipe is read: a signal that comes meanwhile sets it again.
  signal_pending = 0;
  std::vector<int> signals;
  unsigned char bytes[64];
  ssize_t count;
  while ((count = ::read(read_fd_, bytes, sizeof bytes)) > 0) signals.insert(signals.end(), bytes, bytes + count);
  return signals;
}

void SignalPipe::StopThisProcess() {
  struct sigaction stop {};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  ::sigaction(SIGTSTP, &stop, nullptr);
  ::raise(SIGTSTP);
  const struct sigaction action = Catching();
  ::sigaction(SIGTSTP, &action, nullptr);
}

bool EndsTheRun(int signal_number) {
  return std::find(kEndingSignals.begin(), kEndingSignals.end(), signal_number) != kEndingSignals.end();
}

}  // namespace tessalum
