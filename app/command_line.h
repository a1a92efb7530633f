// The command line of `tessalum`.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/modules/pixel_choice.h"
#include "common/progress/results_file.h"

namespace tessalum {

enum class FrontEndChoice { kDefault, kHeadless, kTerminal, kWindow, kText };

struct CommandLine {
  FrontEndChoice front_end = FrontEndChoice::kDefault;
  std::optional<std::string> keys;  // the key script of a headless run
  std::optional<std::filesystem::path> screenshot;
  std::optional<std::filesystem::path> directory;
  std::optional<std::filesystem::path> progress;  // where the student's progress is kept between runs
  std::optional<ResultsRequest> results;          // where the exercise lesson's results are written, and whose
  PixelChoice pixels = PixelChoice::kAuto;        // how the terminal front-end shows figures
  bool help = false;
  bool version = false;
  std::string error;  // a usage error; empty when the command line is valid
};

// Parses the arguments in the folder the command was started in: every file
// named on the command line comes back as an absolute path to the file as
// seen from there, whatever `--dir` says, since the run enters `--dir` later.
CommandLine ParseCommandLine(const std::vector<std::string_view>& arguments);

// `given` as a path from the folder the command was started in, or nullopt
// when that folder cannot be found. Call it before entering `--dir`.
std::optional<std::filesystem::path> FromStartFolder(const std::filesystem::path& given);

std::string_view UsageText();

inline constexpr int kExitUsage = 2;

}  // namespace tessalum
