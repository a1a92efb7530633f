// The far side of a pseudo-terminal played by the test: runs the program on
// it as its controlling terminal, collects every byte it writes, answers its
// cursor position requests and resizes the terminal, to check what no
// terminal emulator under test shows (the window operations it sends).
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/run_binary.h"

namespace tessalum::testing {

class FakeTerminal {
 public:
  // Starts `program` with `arguments` in `folder` on a terminal of `rows` by
  // `columns` of type xterm, in a UTF-8 locale, with `environment` (NAME=value)
  // besides. Each cursor position request is answered as if the cursor
  // stood in `reported_column`, or not at all if that is 0. `set_up` runs in
  // the child just before the program replaces it.
  FakeTerminal(const std::filesystem::path& program, const std::vector<std::string>& arguments,
               const std::filesystem::path& folder, int rows, int columns, int reported_column = 2,
               const std::vector<std::string>& environment = {}, const ChildSetUp& set_up = {});
  ~FakeTerminal();
  FakeTerminal(const FakeTerminal&) = delete;
  FakeTerminal& operator=(const FakeTerminal&) = delete;

  // Reads until the output since `from` holds `text`; says whether it came
  // before the deadline.
  bool AwaitOutput(std::string_view text, std::size_t from = 0);
  // Reads until `done` holds; says whether it did before the deadline.
  bool AwaitUntil(const std::function<bool()>& done);
  // From now on answers each `request` the program writes with `reply`.
  void Answer(std::string request, std::string reply);
  void Type(std::string_view bytes);
  // Sets the terminal's size, which signals the program.
  void Resize(int rows, int columns);
  // Reads the rest of the output and gives the exit status.
  std::optional<int> AwaitExit();

  const std::string& output() const { return output_; }
  pid_t pid() const { return child_; }

 private:
  // Reads what comes within `timeout_ms`: the number of bytes, or -1 once
  // the program's side has closed.
  int ReadSome(int timeout_ms);

  pid_t child_ = -1;
  int master_ = -1;
  struct Reply {
    std::string request;
    std::string reply;
    std::size_t answered = 0;  // output up to here has had this request answered
  };
  std::vector<Reply> answers_;
  std::string output_;
};

// The questions the program asks a terminal that may draw pixels, and the
// answers of one with cells of 8 by 16 pixels.
inline constexpr std::string_view kCellSizeRequest = "\x1b[16t";
inline constexpr std::string_view kCellSizeAnswer = "\x1b[6;16;8t";
inline constexpr std::string_view kAttributesRequest = "\x1b[c";
inline constexpr std::string_view kSixelAttributes = "\x1b[?62;4;22c";
inline constexpr std::string_view kPlainAttributes = "\x1b[?62;22c";
inline constexpr std::string_view kKittyQuery = "\x1b_Gi=31,";
inline constexpr std::string_view kKittyAnswer = "\x1b_Gi=31;OK\x1b\\";

// Answers the program's questions about the cell size and the device
// attributes, as a terminal of `cell_answer` and `attributes` would.
void AnswerProbe(FakeTerminal& terminal, std::string_view attributes, std::string_view cell_answer = kCellSizeAnswer);

}  // namespace tessalum::testing
