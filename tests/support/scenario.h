// Scenario tests: small lessons written by the test, a key script, and the
// screen and bookkeeping of the run that follows.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "console/run_end.h"
#include "headless/headless_platform.h"
#include "shell/program.h"
#include "tests/support/run_binary.h"

namespace tessalum::testing {

// The bytes of a lesson file: each record padded with blanks to 40 characters.
std::string LessonBytes(const std::vector<std::string_view>& records);

// One whole program run, headless and in this process, in a folder of its own.
class Scenario {
 public:
  Scenario();
  // Writes lesson file `name` (AA, AB, BAA, BBB or BCC) from its records.
  void WriteLesson(const std::string& name, const std::vector<std::string_view>& records) const;
  // Runs the program from start-up on the keys of `key_script` (the
  // --keys syntax) until they are used up or the run ends.
  void Run(std::string_view key_script);

  const RunEnd& end() const { return end_; }
  const Screen& screen() const { return program_->console().screen(); }
  const Console& console() const { return program_->console(); }
  const LessonPlayer& lesson() const { return program_->lesson(); }
  const Menu& menu() const { return program_->menu(); }
  int bells() const { return platform_->bells(); }
  // Row `row` of the screen as the headless dump shows it, blanks at the end removed.
  std::string Row(int row) const;
  // The cells of a row from `first` to `last` as characters last written.
  std::string Cells(int row, int first, int last) const;
  const TemporaryFolder& folder() const { return folder_; }

 private:
  TemporaryFolder folder_;
  std::unique_ptr<HeadlessPlatform> platform_;
  std::unique_ptr<Program> program_;
  RunEnd end_;
};

}  // namespace tessalum::testing
