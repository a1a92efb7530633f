// The terminal as the front-end holds it: the terminal library started on
// standard input and output, the size it had and the size asked of it, and
// what it can show. Closing hands the terminal back exactly as it was found.
#pragma once

#include <curses.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/modules/pixel_choice.h"
#include "terminal/cell_glyphs.h"
#include "terminal/key_translation.h"
#include "terminal/pixel_probe.h"

namespace tessalum {

struct TerminalSize {
  int rows = 0;
  int columns = 0;
  bool operator==(const TerminalSize&) const = default;
};

// The modes in which the front-end draws and reads keys, for the terminal
// library's current screen.
void EnterFullScreenMode();

class TerminalSession {
 public:
  // `pixels` says whether to ask the terminal for graphics.
  explicit TerminalSession(PixelChoice pixels = PixelChoice::kOff) : pixel_choice_(pixels) {}
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  // Starts on standard input and output: finds out what the terminal shows,
  // asks a terminal smaller than 80 by 25 to grow, and enters full-screen
  // mode. False, with the reason in `error`, when there is no usable terminal.
  bool Open(std::string& error);
  // Back to the state the terminal was found in, its size included if it grew
  // at our request. Does nothing when already closed.
  void Close();
  // Full-screen mode again after Close, for a size that may have changed.
  void Reopen();
  // Full-screen mode again after the process was stopped and continued
  // without Close: the terminal may have been changed meanwhile.
  void Recover();
  // Follows a change of the terminal's size.
  void FollowResize();

  TerminalSize size() const;
  const TerminalCharset& charset() const { return charset_; }
  // What was typed while the terminal was asked its questions, read as the
  // terminal library reads its input; once, after Open.
  std::vector<TerminalInput> TakeTypedAhead() { return std::exchange(typed_ahead_, {}); }
  // The graphics the terminal draws, if the canvas is to be shown as pixels.
  const std::optional<PixelTerminal>& pixels() const { return pixels_; }

 private:
  void FindCharset(std::string& typed, QueryDeadline deadline);
  void RequestSizeIfSmall();
  void GiveSizeBack();

  SCREEN* screen_ = nullptr;
  bool open_ = false;
  bool linux_console_ = false;
  TerminalCharset charset_;
  PixelChoice pixel_choice_;
  std::optional<PixelTerminal> pixels_;
  std::string found_locale_;  // LC_CTYPE as the environment set it
  TerminalSize found_size_;
  std::optional<TerminalSize> requested_size_;
  std::optional<TerminalSize> given_back_size_;  // asked for, then given back by Close
  std::vector<TerminalInput> typed_ahead_;
};

}  // namespace tessalum
