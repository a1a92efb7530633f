/*
 * Drives one open terminal session for the program: Present remembers the screen, and Show paints
 * it as a picture, as cells, or replaces it with the too-small notice. WaitForKey loops over
 * answering signals and draining input into the key queue, and sleeps only when that queue is
 * empty. Pixels and cells share one terminal, so switching between them removes the picture or
 * forgets the cells first. A signal or hang-up that ends the run leaves as an exception.
 */
#include "terminal/terminal_platform.h"

#include <curses.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <utility>

#include "console/run_end.h"
#include "terminal/key_translation.h"
#include "terminal/row_layout.h"
#include "terminal/terminal_reports.h"

namespace tessalum {

TerminalPlatform::TerminalPlatform(TerminalSession& session, SignalPipe& signals)
    : session_(session), signals_(signals), display_(session.charset()), typed_ahead_(session.TakeTypedAhead()) {
  if (session.pixels()) picture_.emplace(*session.pixels(), STDOUT_FILENO);
}

void TerminalPlatform::Present(const Screen& screen) {
  // Only the pointer is kept, and Redraw reads it again after a signal, so the screen must stay
  // alive until the next Present.
  screen_ = &screen;
  Show();
}

void TerminalPlatform::Show() {
  const TerminalSize size = session_.size();
  const std::optional<int> left_out = RowLeftOut(screen_, size.rows, size.columns);
  notice_shown_ = !left_out;
  if (!left_out) {
    if (picture_) picture_->Remove();
    display_.ShowNotice(size.rows, size.columns);
    return;
  }
  // With the screen back, a key dropped at a later notice may ring the bell again.
  bell_rung_at_notice_ = false;
  if (screen_ != nullptr) ShowScreen(*left_out);
}

void TerminalPlatform::ShowScreen(int left_out) {
  const int rows = session_.size().rows;
  if (picture_ && picture_->Fits(rows)) {
    display_.Forget();
    picture_->Show(*screen_, rows);
    return;
  }
  if (picture_) picture_->Remove();
  display_.ShowScreen(*screen_, left_out);
}

void TerminalPlatform::CloseSession() {
  if (picture_) picture_->Remove();
  session_.Close();
}

void TerminalPlatform::Redraw() {
  display_.Forget();
  if (picture_) picture_->Forget();
  Show();
}

Key TerminalPlatform::WaitForKey() {
  for (;;) {
    AnswerSignals();
    ReadTypedKeys();
    // Keys typed at the notice are dropped: the student cannot see where
    // they would land. The first of them rings the bell.
    if (notice_shown_ && !keys_.empty()) {
      keys_.clear();
      if (!bell_rung_at_notice_) SoundBell();
      bell_rung_at_notice_ = true;
    }
    if (!keys_.empty()) {
      Key key = std::move(keys_.front());
      keys_.pop_front();
      return key;
    }
    AwaitInput();
  }
}

void TerminalPlatform::EndIfInterrupted() {
  if (!signals_.Pending()) return;
  for (const int signal_number : signals_.TakeSignals()) {
    if (EndsTheRun(signal_number)) throw EndedBySignal(signal_number);
    // Repeats are folded: two resizes between key waits cost one redraw.
    if (std::find(deferred_signals_.begin(), deferred_signals_.end(), signal_number) == deferred_signals_.end()) {
      deferred_signals_.push_back(signal_number);
    }
  }
}

void TerminalPlatform::AnswerSignals() {
  std::vector<int> signals = std::exchange(deferred_signals_, {});
  const std::vector<int> taken = signals_.TakeSignals();
  signals.insert(signals.end(), taken.begin(), taken.end());
  for (const int signal_number : signals) {
    if (EndsTheRun(signal_number)) throw EndedBySignal(signal_number);
    if (signal_number == SIGTSTP) {
      CloseSession();
      signals_.StopThisProcess();
      session_.Reopen();
    } else if (signal_number == SIGCONT) {
      // A stop that cannot be caught, such as SIGSTOP, leaves the session open, so Reopen would do
      // nothing here.
      session_.Recover();
    } else {
      session_.FollowResize();
    }
    Redraw();
  }
}

// Translated as they are read, not as they were typed: Caps Lock is switched
// on after the start. A terminal's late answers are left out.
void TerminalPlatform::ReadTypedKeys() {
  std::vector<TerminalInput> inputs = std::exchange(typed_ahead_, {});
  wint_t value = 0;
  // The session reads without blocking, so ERR means that nothing more is waiting.
  for (int status; (status = wget_wch(stdscr, &value)) != ERR;) inputs.push_back({status == KEY_CODE_YES, value});
  for (const TerminalInput& input : WithoutReports(inputs)) {
    if (std::optional<Key> key = TranslateInput(input, caps_lock_)) keys_.push_back(std::move(*key));
  }
}

void TerminalPlatform::AwaitInput() {
  // The pipe is watched as well as the keyboard: a signal that lands just before poll() has left
  // its byte there, so the wait still ends.
  pollfd watched[] = {{STDIN_FILENO, POLLIN, 0}, {signals_.read_fd(), POLLIN, 0}};
  if (::poll(watched, 2, -1) < 0) return;  // a signal: its byte is in the pipe
  // A hung-up terminal makes poll() return at once every time, so without this the key wait would
  // spin.
  if (watched[0].revents & (POLLHUP | POLLERR | POLLNVAL)) throw EndedBySignal(SIGHUP);
}

void TerminalPlatform::SoundBell() { beep(); }

void TerminalPlatform::ReleaseDisplay() { CloseSession(); }

// Unlike Redraw, this does not call Show; the screen comes back with the next Present or redraw.
void TerminalPlatform::RestoreDisplay() {
  session_.Reopen();
  display_.Forget();
  if (picture_) picture_->Forget();
}

}  // namespace tessalum
