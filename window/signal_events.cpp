/*
 * A thread sleeps in poll on two pipes: a signal's byte makes it record the number and wake SDL,
 * the destructor's byte makes it return.
 */
#include "window/signal_events.h"

#include <SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace tessalum {

SignalEvents::SignalEvents() {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("cannot create the signal pipe");
  stop_read_fd_ = fds[0];
  stop_write_fd_ = fds[1];
  // Started last, because the thread polls stop_read_fd_ at once.
  waker_ = std::thread([this] { WakeOnSignals(); });
}

SignalEvents::~SignalEvents() {
  const unsigned char stop = 0;
  while (::write(stop_write_fd_, &stop, 1) < 0 && errno == EINTR) {
  }
  // Joined before the closes, so the thread never polls a closed or reused descriptor.
  waker_.join();
  ::close(stop_read_fd_);
  ::close(stop_write_fd_);
}

std::optional<int> SignalEvents::Caught() const {
  const int caught = caught_.load();
  if (caught == 0) return std::nullopt;
  return caught;
}

void SignalEvents::WakeOnSignals() {
  for (;;) {
    pollfd watched[] = {{signals_.read_fd(), POLLIN, 0}, {stop_read_fd_, POLLIN, 0}};
    if (::poll(watched, 2, -1) < 0) {
      if (errno == EINTR) continue;  // a signal, whose byte is in the pipe
      return;
    }
    // Stopping wins over signals found by the same poll: they are neither stored nor pushed.
    if (watched[1].revents != 0) return;
    for (const int signal_number : signals_.TakeSignals()) {
      // Stored before the push, so whoever the event wakes already finds it through Caught().
      caught_.store(signal_number);
      // Any event ends SDL's wait; the waiting side then asks what was caught.
      SDL_Event wake{};
      wake.type = SDL_USEREVENT;
      wake.user.code = signal_number;
      SDL_PushEvent(&wake);
    }
  }
}

}  // namespace tessalum
