// Signals turned into bytes on a pipe, so that a front-end's wait sees them
// beside its other input in one poll(). Handlers only write the signal's
// number; everything else happens in the wait.
#pragma once

#include <csignal>
#include <initializer_list>
#include <vector>

namespace tessalum {

// The signals that end a run, with status 128 plus the signal (EndedBySignal).
inline constexpr std::initializer_list<int> kEndingSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
// What a front-end on a terminal answers besides: a resize, Ctrl-Z and the
// continue after it.
inline constexpr std::initializer_list<int> kTerminalSignals = {SIGINT,   SIGTERM, SIGHUP, SIGQUIT,
                                                                SIGWINCH, SIGTSTP, SIGCONT};

// Whether `signal_number` is one of kEndingSignals.
bool EndsTheRun(int signal_number);

class SignalPipe {
 public:
  // Opens the pipe and catches `caught`. One may exist at a time.
  explicit SignalPipe(std::initializer_list<int> caught);
  // Gives the signals their former handlers back.
  ~SignalPipe();
  SignalPipe(const SignalPipe&) = delete;
  SignalPipe& operator=(const SignalPipe&) = delete;

  // Readable whenever a caught signal has not been taken yet.
  int read_fd() const { return read_fd_; }
  // Whether a signal may have been caught since TakeSignals was last called;
  // costs no system call.
  bool Pending() const;
  // The signals caught since the last call, in the order they came; never blocks.
  std::vector<int> TakeSignals();
  // Stops this process as Ctrl-Z would have without a handler, and returns
  // once it is continued.
  void StopThisProcess();

 private:
  int read_fd_ = -1;
  int write_fd_ = -1;
  std::vector<int> caught_;
  std::vector<struct sigaction> former_;
};

}  // namespace tessalum
