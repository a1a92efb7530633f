// The terminal front-end: the platform of the program realised on an open
// terminal session. Keys are read as they come and wait in order; signals
// are answered in the key wait, which blocks in poll() and uses no CPU.
#pragma once

#include <deque>
#include <optional>
#include <vector>

#include "common/signals/signal_pipe.h"
#include "console/platform.h"
#include "terminal/key_translation.h"
#include "terminal/pixel_display.h"
#include "terminal/terminal_display.h"
#include "terminal/terminal_session.h"

namespace tessalum {

class TerminalPlatform final : public Platform {
 public:
  // `session` is open.
  TerminalPlatform(TerminalSession& session, SignalPipe& signals);

  void Present(const Screen& screen) override;
  // Also ends the run, by RunEnd with status 128 plus the signal's number,
  // on SIGINT, SIGTERM, SIGHUP or SIGQUIT, and when the terminal hangs up.
  Key WaitForKey() override;
  void SoundBell() override;
  // A terminal can neither report nor set Caps Lock: it starts off here, and
  // switching it on makes this front-end swap the case of the letters A to Z.
  bool GetCapsLock() override { return caps_lock_; }
  void SwitchCapsLockOn() override { caps_lock_ = true; }
  // Ends the run on a signal that ends it; a resize or a suspension waits
  // for the next key wait, so that no half-made screen is drawn.
  void EndIfInterrupted() override;
  void ReleaseDisplay() override;
  void RestoreDisplay() override;

 private:
  // The program's screen, or the notice while the terminal is too small.
  void Show();
  // The screen as pixels where the terminal draws them and they fit, else as cells.
  void ShowScreen(int left_out);
  // Hands the terminal back, the picture taken off it first.
  void CloseSession();
  void Redraw();
  void AnswerSignals();
  void ReadTypedKeys();
  void AwaitInput();

  TerminalSession& session_;
  SignalPipe& signals_;
  TerminalDisplay display_;
  std::optional<PixelDisplay> picture_;     // where the terminal draws pixels
  const Screen* screen_ = nullptr;          // the screen of the last Present
  std::vector<TerminalInput> typed_ahead_;  // typed during start-up, read before the rest
  std::deque<Key> keys_;
  std::vector<int> deferred_signals_;  // taken between records, each at most once
  bool caps_lock_ = false;
  bool notice_shown_ = false;         // the notice is up instead of the screen
  bool bell_rung_at_notice_ = false;  // for a key dropped at the notice now up
};

}  // namespace tessalum
