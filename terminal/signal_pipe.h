// The signals the terminal front-end answers, turned into bytes on a pipe so
// that the key wait sees them beside the keyboard in one poll(). Handlers only
// write the signal's number; everything else happens in the wait.
#pragma once

#include <csignal>
#include <vector>

namespace tessalum {

class SignalPipe {
 public:
  // Opens the pipe and catches SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGWINCH,
  // SIGTSTP and SIGCONT. One may exist at a time.
  SignalPipe();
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
  std::vector<struct sigaction> former_;
};

// SIGINT, SIGTERM, SIGHUP and SIGQUIT end the run.
bool EndsTheRun(int signal_number);

}  // namespace tessalum
