// Questions put to the terminal before the terminal library starts, and its
// answers: the answers come in among the keys typed meanwhile, which are kept
// in order. All the questions of a start share one short wait, so a terminal
// that answers nothing costs that wait once.
#pragma once

#include <termios.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessalum {

using QueryDeadline = std::chrono::steady_clock::time_point;

// The end of the wait shared by the questions of a start: 300 ms from now.
QueryDeadline QueryDeadlineFromNow();

// Echo and line editing off on the terminal `fd` while the object lives (or
// until Restore): an answer that comes while they are off is not echoed on
// the screen, however late it comes. Keys typed before stay.
class QuietInput {
 public:
  explicit QuietInput(int fd);
  ~QuietInput() { Restore(); }
  QuietInput(const QuietInput&) = delete;
  QuietInput& operator=(const QuietInput&) = delete;

  // False when `fd` is no terminal.
  bool quiet() const { return saved_; }
  // The modes as they were found.
  void Restore();

 private:
  int fd_;
  termios found_{};
  bool saved_ = false;
};

// Writes `question` with echo and line editing off and reads until
// `answered(input)` holds, `deadline` passes or `input` holds 4 KiB (what
// comes after that is read later, as keys); then writes `afterwards` and
// gives the modes back. `input` gets every byte read, answers and typed keys
// alike. False when the modes cannot be read (not a terminal) or the write failed.
bool AskTerminal(int in_fd, int out_fd, std::string_view question, std::string_view afterwards, QueryDeadline deadline,
                 const std::function<bool(std::string_view)>& answered, std::string& input);

bool WriteAll(int fd, std::string_view bytes);

// A control sequence that the terminal sent as an answer: `introducer`, then
// decimal parameters separated by ';', then `final`.
struct ControlReply {
  std::vector<int> parameters;
  std::string other_input;  // the input before and after the reply
};
std::optional<ControlReply> FindControlReply(std::string_view input, std::string_view introducer, char final);

}  // namespace tessalum
