// The text front-end: the screen written as plain lines on standard output,
// only what changed at each wait for a key, for screen readers, braille
// displays, logs and pipes. Keys come raw from a terminal, or as lines of key
// scripts from anything else. Signals are answered in the key wait, which
// blocks in poll() and uses no CPU.
#pragma once

#include <csignal>
#include <deque>
#include <optional>
#include <string>

#include "common/read_out/screen_read_out.h"
#include "common/signals/signal_pipe.h"
#include "console/platform.h"
#include "text/raw_terminal.h"

namespace tessalum {

// The key that writes the whole current screen again, read as a new page is:
// F5, which no lesson uses, so the player never sees it.
inline constexpr Key kRepeatScreenKey = ExtendedKey(scan_code::kF1 + 4);

class TextPlatform final : public Platform {
 public:
  // Keys are read raw from `terminal` when there is one, and otherwise as
  // lines in the --keys syntax, each key exactly as written.
  TextPlatform(SignalPipe& signals, std::optional<RawTerminal> terminal);
  // Gives the terminal back.
  ~TextPlatform() override;
  TextPlatform(const TextPlatform&) = delete;
  TextPlatform& operator=(const TextPlatform&) = delete;

  // Writes what changed since the last wait. Throws RunEnd when standard
  // output can no longer be written.
  void Present(const Screen& screen) override;
  // Answers kRepeatScreenKey itself, and waits on.
  // Ends the run, by RunEnd, when the lines of input are used up (status 0),
  // on SIGINT, SIGTERM, SIGHUP or SIGQUIT (128 plus the signal's number) and
  // when the terminal hangs up.
  Key WaitForKey() override;
  // Writes the BEL character.
  void SoundBell() override;
  void KeyRefused() override { read_out_.KeyRefused(); }
  // Keys read raw behave as in the terminal front-end: Caps Lock starts off,
  // and switching it on swaps the case of the letters A to Z.
  bool GetCapsLock() override { return caps_lock_; }
  void SwitchCapsLockOn() override { caps_lock_ = true; }
  void EndIfInterrupted() override { AnswerSignals(); }
  void ReleaseDisplay() override;
  void RestoreDisplay() override;

 private:
  void TakeDisplay();
  void GiveDisplayBack();
  void Write(const std::string& lines);
  void AnswerSignals();
  void DecodeKeys(bool complete);
  void QueueLine(std::string_view line);
  bool AwaitInput();
  void ReadInput();

  SignalPipe& signals_;
  std::optional<RawTerminal> terminal_;
  ScreenReadOut read_out_;
  std::string input_;  // bytes read and not yet made keys
  std::deque<Key> keys_;
  int line_number_ = 0;
  bool input_ended_ = false;
  bool caps_lock_ = false;
  bool display_taken_ = false;
  struct sigaction former_broken_pipe_ {};
};

}  // namespace tessalum
