#include "window/signal_events.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <stdexcept>

namespace tessalum {

namespace {

constexpr std::array kEnding = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
// Written by this side to end the waiting thread; no signal has the number 0.
constexpr unsigned char kStop = 0;

// What the handler can reach.
volatile sig_atomic_t handler_fd = -1;
volatile sig_atomic_t caught_signal = 0;

std::array<struct sigaction, kEnding.size()> former{};

extern "C" void NoteEndingSignal(int signal_number) {
  const int saved_errno = errno;
  caught_signal = signal_number;
  const auto byte = static_cast<unsigned char>(signal_number);
  // A full pipe already holds enough to wake the thread; the byte may be dropped.
  [[maybe_unused]] const ssize_t written = ::write(handler_fd, &byte, 1);
  errno = saved_errno;
}

}  // namespace

SignalEvents::SignalEvents() {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("cannot create the signal pipe");
  read_fd_ = fds[0];
  write_fd_ = fds[1];
  ::fcntl(write_fd_, F_SETFL, O_NONBLOCK);
  caught_signal = 0;
  handler_fd = write_fd_;
  waker_ = std::thread([this] { WakeOnSignals(); });
  struct sigaction action {};
  action.sa_handler = NoteEndingSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (std::size_t i = 0; i < kEnding.size(); ++i) ::sigaction(kEnding[i], &action, &former[i]);
}

SignalEvents::~SignalEvents() {
  for (std::size_t i = 0; i < kEnding.size(); ++i) ::sigaction(kEnding[i], &former[i], nullptr);
  handler_fd = -1;
  // No handler writes any more, so the stop may wait for room in the pipe.
  ::fcntl(write_fd_, F_SETFL, 0);
  while (::write(write_fd_, &kStop, 1) < 0 && errno == EINTR) {
  }
  waker_.join();
  ::close(read_fd_);
  ::close(write_fd_);
}

std::optional<int> SignalEvents::Caught() const {
  if (caught_signal == 0) return std::nullopt;
  return static_cast<int>(caught_signal);
}

void SignalEvents::WakeOnSignals() {
  unsigned char byte = kStop;
  for (;;) {
    const ssize_t count = ::read(read_fd_, &byte, 1);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0 || byte == kStop) return;
    // Any event ends SDL's wait; the waiting side then asks what was caught.
    SDL_Event wake{};
    wake.type = SDL_USEREVENT;
    wake.user.code = byte;
    SDL_PushEvent(&wake);
  }
}

}  // namespace tessalum
