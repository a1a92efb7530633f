// What `tessalum --text` should write for some keys, built from headless
// dumps wait by wait: the headless run of the first N keys stops at the wait
// after them, so its dump is the screen of that wait.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/run_binary.h"

namespace tessalum::testing {

// Each key one token of the --keys syntax.
using Keys = std::vector<std::string>;

// The characters of UTF-8 `text`.
std::u32string Decoded(const std::string& text);

// The keys as one key script.
std::string Joined(const Keys& keys);

struct ExpectedRun {
  std::string output;
  int exit_status = 0;
  std::string report;  // standard error
};

// Every key but the last is read at a wait; after the last the program
// waits once more and finds the input ended, unless `program_ends` (it
// returned to the operating system or failed) without a further wait.
ExpectedRun ExpectedText(const Keys& keys, const std::filesystem::path& folder, bool program_ends = false);

// The screen of the wait after `keys`, read whole as if new.
std::string ExpectedWholeScreen(const Keys& keys, const std::filesystem::path& folder);

// A page of text with a grid and a line on it (BAA); questions (BCC); a page
// to step back to (BBB); and a lesson with a fault (AA). AB is missing.
void WriteTextCourse(const TemporaryFolder& folder);

}  // namespace tessalum::testing
