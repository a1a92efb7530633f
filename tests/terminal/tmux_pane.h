// Driving a real terminal in tests: a tmux server of the test's own with one
// pane running an interactive shell, typed at with send-keys and read with
// capture-pane, as a student at a terminal would type and see.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/run_binary.h"

namespace tessalum::testing {

using namespace std::chrono_literals;

// The executable `name` on PATH, if there is one.
std::optional<std::filesystem::path> FindOnPath(std::string_view name);

// Polls `done` until it holds or `deadline` has passed; says whether it held.
bool PollUntil(const std::function<bool()>& done, std::chrono::milliseconds deadline = 10s);

// The content of `path` once its last line is complete, for files that a
// shell in a pane writes; what there is when the deadline passes otherwise.
std::string AwaitCompleteFile(const std::filesystem::path& path);

// The state letter of process `pid` as /proc shows it ('T' when stopped),
// '?' if it cannot be read.
char ProcessState(pid_t pid);

class TmuxPane {
 public:
  // A pane of `rows` by `columns` whose shell (bash, with job control, in a
  // UTF-8 locale) starts in `folder`; the server's socket lives there too.
  TmuxPane(std::filesystem::path tmux, const std::filesystem::path& folder, int rows, int columns);
  ~TmuxPane();
  TmuxPane(const TmuxPane&) = delete;
  TmuxPane& operator=(const TmuxPane&) = delete;

  // Types `line` at the shell and presses Enter.
  void TypeLine(const std::string& line);
  // Presses keys by their tmux names ("b", "Space", "BSpace", "C-c").
  void SendKeys(const std::vector<std::string>& keys);
  void Resize(int rows, int columns);
  // A tmux format expanded for the pane, such as "#{alternate_on}".
  std::string Format(const std::string& format);
  // The pane's lines, each without the blanks at its end.
  std::vector<std::string> Capture();
  // Captures until `wanted` holds of the lines or the deadline has passed,
  // and gives the last capture.
  std::vector<std::string> CaptureWhen(const std::function<bool(const std::vector<std::string>&)>& wanted,
                                       std::chrono::milliseconds deadline = 10s);

 private:
  BinaryRun Tmux(std::vector<std::string> arguments);

  std::filesystem::path tmux_;
  std::filesystem::path socket_;
  std::filesystem::path config_;
  std::filesystem::path folder_;
};

// `text` split into lines, each without the blanks at its end, and without a
// last empty line.
std::vector<std::string> TrimmedLines(std::string_view text);

}  // namespace tessalum::testing
