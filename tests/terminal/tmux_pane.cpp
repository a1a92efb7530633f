/*
 * Drives one private tmux server by running the tmux program once per action. The public methods
 * of TmuxPane build argument lists, and Tmux adds the socket and configuration that tie the
 * separate calls to the same server, which lives from constructor to destructor. Typing does not
 * wait for the shell to react, so a caller types and then polls for the effect with CaptureWhen,
 * AwaitCompleteFile or PollUntil.
 */
#include "tests/terminal/tmux_pane.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>

#include "tests/support/run_binary.h"

namespace tessalum::testing {

namespace {

constexpr auto kPollInterval = 20ms;
constexpr const char* kSession = "tessalum";

// No status line, so the pane has every row of the window; a terminal type
// that every Debian has a description of.
constexpr std::string_view kConfig =
    "set -g status off\n"
    "set -g default-terminal screen\n";

}  // namespace

std::optional<std::filesystem::path> FindOnPath(std::string_view name) {
  const char* path = std::getenv("PATH");
  std::string_view folders = path != nullptr ? path : "/usr/bin:/bin";
  while (!folders.empty()) {
    const std::size_t end = folders.find(':');
    // At the last entry `end` is npos and substr takes all that is left. An empty entry before a
    // colon gives the bare name, which is looked up in the current folder.
    const std::filesystem::path candidate = std::filesystem::path(folders.substr(0, end)) / name;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    folders = end == std::string_view::npos ? std::string_view() : folders.substr(end + 1);
  }
  return std::nullopt;
}

bool PollUntil(const std::function<bool()>& done, std::chrono::milliseconds deadline) {
  const auto end = std::chrono::steady_clock::now() + deadline;
  for (;;) {
    // Asked before the clock is read, so `done` runs at least once even with a deadline of zero,
    // and once more after a sleep that overran.
    if (done()) return true;
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(kPollInterval);
  }
}

std::string AwaitCompleteFile(const std::filesystem::path& path) {
  std::string content;
  PollUntil([&] {
    content = testing::WholeFile(path);
    return !content.empty() && content.back() == '\n';
  });
  return content;
}

char ProcessState(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // The name in parentheses may itself hold blanks and parentheses, so the last ')' is the one
  // that ends it. In "42 (bash) T 1" it is at 8 and the state at 10.
  const std::size_t name_end = text.rfind(')');
  return name_end == std::string::npos || name_end + 2 >= text.size() ? '?' : text[name_end + 2];
}

std::vector<std::string> TrimmedLines(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string line(text.substr(0, end));
    // For a line of blanks alone the search gives npos, and npos + 1 wraps to 0, so the whole line
    // is erased.
    line.erase(line.find_last_not_of(' ') + 1);
    lines.push_back(std::move(line));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
  return lines;
}

TmuxPane::TmuxPane(std::filesystem::path tmux, const std::filesystem::path& folder, int rows, int columns)
    : tmux_(std::move(tmux)), socket_(folder / "tmux.socket"), config_(folder / "tmux.conf"), folder_(folder) {
  // The temporary stream closes at the end of this statement, so the configuration is complete on
  // disk before tmux reads it.
  std::ofstream(config_) << kConfig;
  const BinaryRun started = Tmux({"new-session", "-d", "-s", kSession, "-x", std::to_string(columns), "-y",
                                  std::to_string(rows), "-c", folder.string(),
                                  "env LC_ALL=C.UTF-8 LANG=C.UTF-8 PS1='$ ' "
                                  "bash --norc --noprofile --noediting +o history -i"});
  if (started.exit_status != 0) throw std::runtime_error("tmux did not start: " + started.standard_error);
}

TmuxPane::~TmuxPane() { Tmux({"kill-server"}); }

BinaryRun TmuxPane::Tmux(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), {"-u", "-f", config_.string(), "-S", socket_.string()});
  return RunProgramBinary(tmux_, arguments, folder_);
}

void TmuxPane::TypeLine(const std::string& line) {
  // With -l the text is typed literally, so a line reading "Space" is five letters and not a key.
  // Enter needs a call of its own, without -l, to count as a key.
  Tmux({"send-keys", "-t", kSession, "-l", line});
  Tmux({"send-keys", "-t", kSession, "Enter"});
}

void TmuxPane::SendKeys(const std::vector<std::string>& keys) {
  std::vector<std::string> arguments = {"send-keys", "-t", kSession};
  arguments.insert(arguments.end(), keys.begin(), keys.end());
  Tmux(arguments);
}

void TmuxPane::Resize(int rows, int columns) {
  Tmux({"resize-window", "-t", kSession, "-x", std::to_string(columns), "-y", std::to_string(rows)});
}

std::string TmuxPane::Format(const std::string& format) {
  std::string text = Tmux({"display-message", "-p", "-t", kSession, format}).standard_output;
  if (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

std::vector<std::string> TmuxPane::Capture() {
  return TrimmedLines(Tmux({"capture-pane", "-p", "-t", kSession}).standard_output);
}

std::vector<std::string> TmuxPane::CaptureWhen(const std::function<bool(const std::vector<std::string>&)>& wanted,
                                               std::chrono::milliseconds deadline) {
  std::vector<std::string> lines;
  // The capture is stored before it is judged, so on a timeout the caller gets the last screen,
  // which does not satisfy `wanted`.
  PollUntil([&] { return wanted(lines = Capture()); }, deadline);
  return lines;
}

}  // namespace tessalum::testing
