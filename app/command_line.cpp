/*
 * Turns the program's arguments into a CommandLine that is either ready to run or carries a usage
 * error. ParseCommandLine hands the arguments in order to ParseArgument, then checks that the
 * options given fit the front-end, and last makes the screenshot, progress and results paths
 * absolute. All steps share line.error: an empty string means that nothing has failed so far, and
 * the Resolve functions leave the line alone once it is set. The paths must be resolved before the
 * process changes folder, since they are taken from the current one.
 */
#include "app/command_line.h"

#include "console/escaped_text.h"

namespace tessalum {

namespace {

// The value of `--name=value` when `argument` has that form.
std::optional<std::string_view> OptionValue(std::string_view argument, std::string_view name) {
  // The size test comes first because it keeps argument[name.size()] in range. A bare `--keys`
  // therefore gives nullopt, while `--keys=` gives an empty value. The result is a view into the
  // argument, not a copy.
  if (argument.size() <= name.size() || argument.substr(0, name.size()) != name || argument[name.size()] != '=') {
    return std::nullopt;
  }
  return argument.substr(name.size() + 1);
}

// Repeating the same option is accepted; a second, different one is an error. kDefault stands for
// "nothing chosen yet", so no option may map to it.
void ChooseFrontEnd(CommandLine& line, FrontEndChoice choice) {
  if (line.front_end != FrontEndChoice::kDefault && line.front_end != choice) {
    line.error = "choose one of --headless, --terminal, --window and --text";
  }
  line.front_end = choice;
}

std::optional<PixelChoice> ParsePixelChoice(std::string_view value) {
  if (value == "auto") return PixelChoice::kAuto;
  if (value == "sixel") return PixelChoice::kSixel;
  if (value == "kitty") return PixelChoice::kKitty;
  if (value == "off") return PixelChoice::kOff;
  return std::nullopt;
}

// Options that take a value match only in the form `--name=value`, so a bare `--keys` falls
// through to the unknown argument branch. When an option is repeated, the last value replaces the
// earlier one.
void ParseArgument(std::string_view argument, CommandLine& line) {
  if (argument == "--help" || argument == "-h") {
    line.help = true;
  } else if (argument == "--version") {
    line.version = true;
  } else if (argument == "--headless") {
    ChooseFrontEnd(line, FrontEndChoice::kHeadless);
  } else if (argument == "--terminal") {
    ChooseFrontEnd(line, FrontEndChoice::kTerminal);
  } else if (argument == "--window") {
    ChooseFrontEnd(line, FrontEndChoice::kWindow);
  } else if (argument == "--text") {
    ChooseFrontEnd(line, FrontEndChoice::kText);
  } else if (auto keys = OptionValue(argument, "--keys")) {
    line.keys = std::string(*keys);
  } else if (auto file = OptionValue(argument, "--screenshot")) {
    line.screenshot = std::filesystem::path(*file);
  } else if (auto pixels = OptionValue(argument, "--pixels")) {
    // The choice is assigned only when the word is known, so line.pixels never holds a value made
    // from a misspelt mode.
    if (std::optional<PixelChoice> choice = ParsePixelChoice(*pixels)) {
      line.pixels = *choice;
    } else {
      line.error = "--pixels takes auto, sixel, kitty or off, not '" + std::string(*pixels) + "'";
    }
  } else if (auto progress = OptionValue(argument, "--progress")) {
    line.progress = std::filesystem::path(*progress);
  } else if (auto results = OptionValue(argument, "--results")) {
    // `--results` and `--name` fill the same request and may come in either order, so whichever is
    // first creates it and the other must not replace it.
    if (!line.results) line.results.emplace();
    line.results->file = std::filesystem::path(*results);
  } else if (auto name = OptionValue(argument, "--name")) {
    if (!line.results) line.results.emplace();
    line.results->name = ResultsName(*name);
  } else if (auto directory = OptionValue(argument, "--dir")) {
    line.directory = std::filesystem::path(*directory);
  } else {
    line.error = "unknown argument '" + EscapedBytes(argument) + "'";
  }
}

// Why `path` cannot be a screenshot's file, or empty when it can.
std::string ScreenshotPathError(const std::filesystem::path& path) {
  if (path.empty()) return "--screenshot needs a file name";
  std::error_code ignored;
  // A path such as `shots/` has no file name even if the folder does not exist. With the error
  // code, is_directory answers false for a path that is not there yet, so a new file is accepted.
  if (!path.has_filename() || std::filesystem::is_directory(path, ignored)) {
    return "--screenshot names a folder, not a file: " + EscapedBytes(path.string());
  }
  return "";
}

// The progress file as the run will keep it, from the start folder as well.
void ResolveProgress(CommandLine& line) {
  // Nothing is done without the option, and an error found earlier is kept rather than
  // overwritten.
  if (!line.progress || !line.error.empty()) return;
  std::error_code ignored;
  if (line.progress->empty() || !line.progress->has_filename() ||
      std::filesystem::is_directory(*line.progress, ignored)) {
    line.error = "--progress needs a file name, not '" + EscapedBytes(line.progress->string()) + "'";
    return;
  }
  // On failure this also empties line.progress, which is what the next line tests.
  line.progress = FromStartFolder(*line.progress);
  if (!line.progress) line.error = "cannot find the folder this command was started in";
}

// The results file as the run will write it, from the start folder as well.
void ResolveResults(CommandLine& line) {
  if (!line.results || !line.error.empty()) return;
  std::filesystem::path& file = line.results->file;
  std::error_code ignored;
  // A request with a name but no file comes from `--name` alone, so it gets a message about the
  // missing option. This must precede the general file name test, which would blame `--results`.
  if (file.empty() && !line.results->name.empty()) {
    line.error = "--name names the student of a --results file, and there is no --results";
    return;
  }
  if (file.empty() || !file.has_filename() || std::filesystem::is_directory(file, ignored)) {
    line.error = "--results needs a file name, not '" + EscapedBytes(file.string()) + "'";
    return;
  }
  // The result goes through a local because `file` is a plain path inside the request and can't
  // hold "not found".
  const std::optional<std::filesystem::path> path = FromStartFolder(file);
  if (!path) line.error = "cannot find the folder this command was started in";
  if (path) file = *path;
}

// The screenshot's file as the run will write it, once it has entered `--dir`.
void ResolveScreenshot(CommandLine& line) {
  if (!line.screenshot || !line.error.empty()) return;
  // ScreenshotPathError returns an empty string for a usable path, so the assignment leaves
  // line.error empty in that case.
  line.error = ScreenshotPathError(*line.screenshot);
  if (!line.error.empty()) return;
  const std::optional<std::filesystem::path> path = FromStartFolder(*line.screenshot);
  if (!path) line.error = "cannot find the folder this command was started in";
  line.screenshot = path;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string_view>& arguments) {
  CommandLine line;
  for (std::string_view argument : arguments) {
    ParseArgument(argument, line);
    // Stopping at the first error keeps its message from being replaced by one about a later
    // argument.
    if (!line.error.empty()) return line;
  }
  const bool headless = line.front_end == FrontEndChoice::kHeadless;
  // This and the next test exclude each other through `headless`, so neither message can overwrite
  // the other.
  if (headless && !line.keys) line.error = "--headless needs --keys=KEYS";
  if (!headless && (line.keys || line.screenshot)) line.error = "--keys and --screenshot belong to --headless";
  ResolveScreenshot(line);
  ResolveProgress(line);
  ResolveResults(line);
  return line;
}

std::optional<std::filesystem::path> FromStartFolder(const std::filesystem::path& given) {
  std::error_code failure;
  // This joins a relative path to the current folder and does not need the file to exist: in
  // /work, `a.png` becomes /work/a.png. The error code overload reports a missing current folder
  // through `failure` instead of throwing a filesystem error.
  std::filesystem::path path = std::filesystem::absolute(given, failure);
  if (failure) return std::nullopt;
  return path;
}

// The view refers to a string literal and stays valid for the whole run. The text is written by
// hand, so a change to the options in ParseArgument or the modes in ParsePixelChoice needs a
// matching change here.
std::string_view UsageText() {
  return "Usage: tessalum [--terminal [--pixels=MODE] | --window | --text] [--progress=FILE]\n"
         "               [--results=FILE [--name=TEXT]] [--dir=DIR]\n"
         "       tessalum --headless --keys=KEYS [--screenshot=FILE] [--progress=FILE]\n"
         "               [--results=FILE [--name=TEXT]] [--dir=DIR]\n"
         "\n"
         "Plays the algebra lessons of the course in the current directory.\n"
         "\n"
         "  --terminal         play in this terminal (the default without a display)\n"
         "  --pixels=MODE      in a terminal, draw figures as pixels: auto (where the\n"
         "                     terminal says it can), sixel, kitty, or off (as braille)\n"
         "  --window           play in a desktop window (the default with a display)\n"
         "  --text             play in plain lines for a screen reader, a braille display\n"
         "                     or a pipe: at each wait, the rows that changed; keys are\n"
         "                     typed at a terminal or read as lines of KEYS; F5 writes\n"
         "                     the whole screen again\n"
         "  --headless         play on an in-memory screen and print it at the end\n"
         "  --keys=KEYS        the keys of a headless run, typed ahead: tokens separated\n"
         "                     by blanks; <Space>, <BSpace>, <Enter>, <Esc>, <Tab>, <Up>,\n"
         "                     <Down>, <Left>, <Right>, <Home>, <End>, <PgUp>, <PgDn>,\n"
         "                     <Ins>, <Del>, <F1>..<F10> and <lt> name keys; any other\n"
         "                     token is its characters, one key each\n"
         "  --screenshot=FILE  also write the 640 by 200 canvas as a PNG\n"
         "  --progress=FILE    keep the student's place in FILE: a run starts where the\n"
         "                     last one was left, and Q then Y starts afresh next time\n"
         "  --results=FILE     write the exercises' results to FILE when their score is\n"
         "                     shown, for the teacher's class report (tessalum-lesson\n"
         "                     report): every answer, the counts, the date\n"
         "  --name=TEXT        the student's name in the results\n"

         "  --dir=DIR          run as if started in DIR (FILE is still found from here)\n"
         "  --help             show this help\n"
         "  --version          show the version and the front-ends this installation runs\n"
         "\n"
         "A headless run prints the screen as 25 lines, and 'bells: N' on standard\n"
         "error, when it ends and also just before it starts VAQ (this program is gone\n"
         "once VAQ runs): the last 25 lines of standard output and the last 'bells:'\n"
         "line are the run's result.\n";
}

}  // namespace tessalum
