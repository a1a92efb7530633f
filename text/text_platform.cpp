#include "text/text_platform.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "common/key_scripts/key_script.h"
#include "console/run_end.h"
#include "text/raw_keys.h"

namespace tessalum {

namespace {

// Long enough to tell Esc from the start of an escape sequence, as in the
// terminal front-end.
constexpr int kEscapeDelayMs = 25;

RunEnd Failed(const char* what) { return RunEnd{kExitFatal, std::string(what) + ": " + std::strerror(errno)}; }

}  // namespace

TextPlatform::TextPlatform(SignalPipe& signals, std::optional<RawTerminal> terminal)
    : signals_(signals), terminal_(std::move(terminal)) {
  TakeDisplay();
}

TextPlatform::~TextPlatform() { GiveDisplayBack(); }

void TextPlatform::TakeDisplay() {
  if (display_taken_) return;
  if (terminal_) terminal_->Enter();
  // A reader of the output that goes away ends the run through Present, so
  // that the terminal is given back, rather than by the signal.
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  ::sigaction(SIGPIPE, &ignore, &former_broken_pipe_);
  display_taken_ = true;
}

void TextPlatform::GiveDisplayBack() {
  if (!display_taken_) return;
  std::fflush(stdout);
  ::sigaction(SIGPIPE, &former_broken_pipe_, nullptr);
  if (terminal_) terminal_->Restore();
  display_taken_ = false;
}

void TextPlatform::Present(const Screen& screen) { Write(read_out_.Next(screen)); }

void TextPlatform::Write(const std::string& lines) {
  // The empty line tells one wait's lines from the last's.
  std::fputc('\n', stdout);
  std::fwrite(lines.data(), 1, lines.size(), stdout);
  if (std::fflush(stdout) != 0) throw Failed("cannot write the screen");
}

void TextPlatform::SoundBell() { std::fputc('\a', stdout); }

Key TextPlatform::WaitForKey() {
  for (bool quiet = false;;) {
    AnswerSignals();
    DecodeKeys(quiet || input_ended_);
    if (!keys_.empty()) {
      Key key = std::move(keys_.front());
      keys_.pop_front();
      if (key != kRepeatScreenKey) return key;
      Write(read_out_.Whole());
      continue;
    }
    if (input_ended_) throw RunEnd{};
    quiet = !AwaitInput();
  }
}

void TextPlatform::AnswerSignals() {
  for (const int signal_number : signals_.TakeSignals()) {
    if (EndsTheRun(signal_number)) throw EndedBySignal(signal_number);
    if (signal_number == SIGTSTP) {
      GiveDisplayBack();
      signals_.StopThisProcess();
      TakeDisplay();
    } else if (signal_number == SIGCONT && terminal_ && display_taken_) {
      // The shell may have changed the terminal's settings meanwhile.
      terminal_->Enter();
    }
    // Lines have no width: a change of the terminal's size changes nothing.
  }
}

void TextPlatform::DecodeKeys(bool complete) {
  if (terminal_) {
    while (!input_.empty()) {
      const RawKey raw = DecodeRawKey(input_, complete, caps_lock_);
      if (raw.length == 0) return;
      if (raw.key) keys_.push_back(*raw.key);
      input_.erase(0, raw.length);
    }
    return;
  }
  for (std::size_t end; (end = input_.find('\n')) != std::string::npos;) {
    QueueLine(std::string_view(input_).substr(0, end));
    input_.erase(0, end + 1);
  }
  // The last line may lack its newline.
  if (complete && !input_.empty()) {
    QueueLine(input_);
    input_.clear();
  }
}

void TextPlatform::QueueLine(std::string_view line) {
  ++line_number_;
  KeyScript script = ParseKeyScript(line);
  if (!script.error.empty()) {
    std::fprintf(stderr, "tessalum: input line %d skipped: %s\n", line_number_, script.error.c_str());
    return;
  }
  keys_.insert(keys_.end(), script.keys.begin(), script.keys.end());
}

bool TextPlatform::AwaitInput() {
  // Only a sequence cut short waits with a deadline; lines wait for ever.
  const int timeout_ms = terminal_ && !input_.empty() ? kEscapeDelayMs : -1;
  pollfd watched[] = {{STDIN_FILENO, POLLIN, 0}, {signals_.read_fd(), POLLIN, 0}};
  const int ready = ::poll(watched, 2, timeout_ms);
  if (ready == 0) return false;
  // Otherwise a signal, whose byte is in the pipe, or input.
  if (ready > 0 && watched[0].revents != 0) ReadInput();
  return true;
}

void TextPlatform::ReadInput() {
  // Lines are read a byte at a time, so that the lines after a hand-off are
  // left to the program that takes over.
  char bytes[256];
  const ssize_t count = ::read(STDIN_FILENO, bytes, terminal_ ? sizeof bytes : 1);
  if (count > 0) {
    input_.append(bytes, static_cast<std::size_t>(count));
  } else if (count < 0 && (errno == EINTR || errno == EAGAIN)) {
    return;
  } else if (terminal_) {
    throw EndedBySignal(SIGHUP);  // the terminal hung up
  } else if (count < 0) {
    throw Failed("cannot read the keys");
  } else {
    input_ended_ = true;
  }
}

void TextPlatform::ReleaseDisplay() { GiveDisplayBack(); }

void TextPlatform::RestoreDisplay() { TakeDisplay(); }

}  // namespace tessalum
