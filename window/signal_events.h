// The signals that end a run (kEndingSignals), caught for the window
// front-end so that the run ends with 128 plus the signal, as in the terminal.
// SDL's own handlers would turn the first two into the quit of a closed
// window. They arrive on a SignalPipe; a thread waiting on that pipe wakes
// SDL's wait for events.
#pragma once

#include <atomic>
#include <optional>
#include <thread>

#include "common/signals/signal_pipe.h"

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

  // The signal caught last since this began, if any.
  std::optional<int> Caught() const;

 private:
  void WakeOnSignals();

  SignalPipe signals_{kEndingSignals};
  // Written by this side to end the waiting thread.
  int stop_read_fd_ = -1;
  int stop_write_fd_ = -1;
  std::atomic<int> caught_{0};
  std::thread waker_;
};

}  // namespace tessalum
