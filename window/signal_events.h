// The signals that end a run (SIGINT, SIGTERM, SIGHUP, SIGQUIT), caught for
// the window front-end so that the run ends with 128 plus the signal, as in
// the terminal. SDL's own handlers would turn the first two into the quit of
// a closed window. The handler only notes the signal and writes a byte to a
// pipe; a thread waiting on that pipe wakes SDL's wait for events.
#pragma once

#include <optional>
#include <thread>

namespace tessalum {

class SignalEvents {
 public:
  // SDL's event queue must be running, and must have been started with
  // SDL_HINT_NO_SIGNAL_HANDLERS. One may exist at a time.
  SignalEvents();
  // Gives the signals their former handlers back.
  ~SignalEvents();
  SignalEvents(const SignalEvents&) = delete;
  SignalEvents& operator=(const SignalEvents&) = delete;

  // The signal caught since this began, if any.
  std::optional<int> Caught() const;

 private:
  void WakeOnSignals();

  int read_fd_ = -1;
  int write_fd_ = -1;
  std::thread waker_;
};

}  // namespace tessalum
