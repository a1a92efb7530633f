#include "terminal/terminal_session.h"

#include <langinfo.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "console/escaped_text.h"
#include "console/screen.h"
#include "terminal/cursor_addressing.h"
#include "terminal/typed_bytes.h"
#include "terminal/width_probe.h"

namespace tessalum {

namespace {

// Long enough to tell Esc from the start of an escape sequence.
constexpr int kEscapeDelayMs = 25;

std::optional<TerminalSize> AskedSize() {
  winsize size{};
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) return std::nullopt;
  return TerminalSize{size.ws_row, size.ws_col};
}

// The window operation of xterm and its kin that sets the text area's size.
void WriteSizeRequest(TerminalSize size) {
  const std::string request = "\x1b[8;" + std::to_string(size.rows) + ";" + std::to_string(size.columns) + "t";
  [[maybe_unused]] const ssize_t written = ::write(STDOUT_FILENO, request.data(), request.size());
}

// Under the C or POSIX locale the terminal may well decode UTF-8 all the
// same: speak it where the system has C.UTF-8, and let the width probe find
// out whether the terminal decodes it. Returns the locale found.
std::string SpeakUtf8UnderThePlainLocale() {
  // An environment naming a locale the system lacks leaves the C locale.
  const char* set = std::setlocale(LC_CTYPE, "");
  const std::string found = set != nullptr ? set : std::setlocale(LC_CTYPE, nullptr);
  if (found == "C" || found == "POSIX") std::setlocale(LC_CTYPE, "C.UTF-8");
  return found;
}

}  // namespace

void EnterFullScreenMode() {
  cbreak();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  meta(stdscr, TRUE);
  nodelay(stdscr, TRUE);
  leaveok(stdscr, TRUE);
  set_escdelay(kEscapeDelayMs);
  curs_set(0);
}

TerminalSession::~TerminalSession() {
  Close();
  if (screen_ != nullptr) delscreen(screen_);
}

bool TerminalSession::Open(std::string& error) {
  if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) {
    error = "standard input and output must be a terminal (or use --headless)";
    return false;
  }
  const char* term = std::getenv("TERM");
  // Asked before anything is written: a terminal that cannot move its cursor
  // would show the screen on one line, and the probes as noise.
  if (!CanMoveTheCursor(STDOUT_FILENO)) {
    error = "cannot drive a terminal of type " + EscapedBytes(term != nullptr ? term : "(none)") +
            ", which cannot move its cursor; play with --text instead";
    return false;
  }
  found_locale_ = SpeakUtf8UnderThePlainLocale();
  linux_console_ = term != nullptr && std::string_view(term).starts_with("linux");
  found_size_ = AskedSize().value_or(TerminalSize{});
  std::string typed;
  // Echo stays off from the first question until the terminal library takes
  // over, so that an answer coming after its wait is not shown on the screen.
  QuietInput quiet(STDIN_FILENO);
  const QueryDeadline deadline = QueryDeadlineFromNow();
  FindCharset(typed, deadline);
  pixels_ = ProbePixels(STDIN_FILENO, STDOUT_FILENO, pixel_choice_, KittyNamed(), deadline, typed);
  RequestSizeIfSmall();
  screen_ = newterm(nullptr, stdout, stdin);
  if (screen_ == nullptr) {
    error = "cannot drive a terminal of type " + EscapedBytes(term != nullptr ? term : "(none)") +
            "; play with --text instead";
    return false;
  }
  set_term(screen_);
  EnterFullScreenMode();
  open_ = true;
  // The library keeps the modes it found, the quiet ones, to give back at
  // the end: it is given the modes found before the questions instead, and
  // its own are set again at once.
  quiet.Restore();
  def_shell_mode();
  reset_prog_mode();
  typed_ahead_ = ReadTypedBytes(typed);
  return true;
}

void TerminalSession::FindCharset(std::string& typed, QueryDeadline deadline) {
  charset_.unicode = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  // The Linux console has no braille in its font and gives every character one column.
  charset_.braille = !linux_console_;
  if (!charset_.unicode || linux_console_) return;
  switch (ProbeAmbiguousWidth(STDIN_FILENO, STDOUT_FILENO, typed, deadline)) {
    case AmbiguousWidth::kWide: charset_.ambiguous_narrow = false; break;
    case AmbiguousWidth::kNotDecoded:
      charset_.unicode = false;
      // Keys then come in the terminal's own encoding, as the locale found says.
      std::setlocale(LC_CTYPE, found_locale_.c_str());
      break;
    case AmbiguousWidth::kNarrow:
    case AmbiguousWidth::kUnknown: break;
  }
}

void TerminalSession::RequestSizeIfSmall() {
  const std::optional<TerminalSize> now = AskedSize();
  // The Linux console cannot be resized this way.
  if (!now || linux_console_ || (now->rows >= Screen::kRows && now->columns >= Screen::kColumns)) return;
  requested_size_ = TerminalSize{std::max(now->rows, Screen::kRows), std::max(now->columns, Screen::kColumns)};
  WriteSizeRequest(*requested_size_);
}

void TerminalSession::GiveSizeBack() {
  // Only a terminal that took our request gets its size back; one resized by
  // hand since keeps what it was given.
  if (requested_size_ && AskedSize() == requested_size_ && found_size_ != TerminalSize{}) {
    WriteSizeRequest(found_size_);
    given_back_size_ = requested_size_;
  }
  requested_size_.reset();
}

void TerminalSession::Close() {
  if (open_) endwin();
  open_ = false;
  GiveSizeBack();
}

void TerminalSession::Reopen() {
  if (open_) return;
  // The terminal may not have shrunk yet: ask again for what it had.
  if (given_back_size_) {
    requested_size_ = given_back_size_;
    WriteSizeRequest(*requested_size_);
    given_back_size_.reset();
  } else {
    RequestSizeIfSmall();
  }
  // The first refresh after endwin() restores full-screen mode.
  refresh();
  open_ = true;
  FollowResize();
}

void TerminalSession::Recover() {
  reset_prog_mode();
  clearok(curscr, TRUE);
  FollowResize();
}

void TerminalSession::FollowResize() {
  if (const std::optional<TerminalSize> now = AskedSize()) resizeterm(now->rows, now->columns);
}

TerminalSize TerminalSession::size() const { return TerminalSize{LINES, COLS}; }

}  // namespace tessalum
