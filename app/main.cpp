// The entry point of `tessalum`: reads the command line and hands the run to
// the front-end chosen. This is the one file that knows the front-ends.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "common/key_scripts/key_script.h"
#include "common/progress/progress_file.h"
#include "common/progress/progress_lock.h"
#include "console/escaped_text.h"
#include "console/run_end.h"
#include "headless/headless_run.h"
#include "shell/program.h"
#include "text/text_run.h"
#if defined(TESSALUM_HAVE_TERMINAL) || defined(TESSALUM_HAVE_WINDOW)
#include "app/front_end_modules.h"
#endif

namespace {

using namespace tessalum;

int UsageError(const std::string& message) {
  std::fprintf(stderr, "tessalum: %s\nTry 'tessalum --help' for more information.\n", message.c_str());
  return kExitUsage;
}

bool DisplayAvailable() { return std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr; }

int RunInteractive(FrontEndChoice choice, PixelChoice pixels, const std::optional<std::filesystem::path>& progress,
                   const std::optional<ResultsRequest>& results) {
#ifdef TESSALUM_HAVE_WINDOW
  if (choice == FrontEndChoice::kWindow || (choice == FrontEndChoice::kDefault && DisplayAvailable())) {
    const FrontEndAttempt window = RunWindowModule(progress, results);
    if (window.status) return *window.status;
    if (choice == FrontEndChoice::kWindow) return UsageError(window.reason);
    std::fprintf(stderr, "tessalum: %s; playing in the terminal\n", window.reason.c_str());
  }
#else
  if (choice == FrontEndChoice::kWindow) return UsageError("this build has no window front-end");
  (void)DisplayAvailable;
#endif
#ifdef TESSALUM_HAVE_TERMINAL
  const FrontEndAttempt terminal = RunTerminalModule(pixels, progress, results);
  if (terminal.status) return *terminal.status;
  std::fprintf(stderr, "tessalum: %s\n", terminal.reason.c_str());
  return kExitFatal;
#else
  (void)choice;
  (void)pixels;
  (void)progress;
  (void)results;
  return UsageError("this build has no terminal front-end; use --headless");
#endif
}

// A closed standard stream gets /dev/null opened for reading in its place:
// no file opened later takes its number, and writes to it fail as they should.
void HoldClosedStandardStreams() {
  for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    if (::fcntl(fd, F_GETFD) == -1 && errno == EBADF) ::open("/dev/null", O_RDONLY);
  }
}

// The front-ends that this installation can run, as `--version` lists them.
std::string FrontEnds() {
  std::string names = "headless";
#ifdef TESSALUM_HAVE_TERMINAL
  if (TerminalModuleLoads()) names += " terminal";
#endif
#ifdef TESSALUM_HAVE_WINDOW
  if (WindowModuleLoads()) names += " window";
#endif
  return names + " text";
}

int Run(const CommandLine& line, KeyScript script) {
  // Held for the whole run, so that no other player keeps the same file.
  ProgressLock lock;
  if (line.progress) {
    std::string problem = lock.Take(*line.progress);
    if (problem.empty()) problem = CheckProgressFile(*line.progress);
    if (!problem.empty()) return ReportRunEnd(RunEnd{kExitFatal, problem});
  }
  if (line.results) {
    const std::string problem = CheckResultsFile(line.results->file);
    if (!problem.empty()) return ReportRunEnd(RunEnd{kExitFatal, problem});
  }
  if (line.front_end == FrontEndChoice::kHeadless) {
    return RunHeadless({std::move(script.keys), line.screenshot, line.progress, line.results});
  }
  if (line.front_end == FrontEndChoice::kText) return RunText(line.progress, line.results);
  return RunInteractive(line.front_end, line.pixels, line.progress, line.results);
}

int Main(int argc, char** argv) {
  HoldClosedStandardStreams();
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  const CommandLine line = ParseCommandLine(arguments);
  if (!line.error.empty()) return UsageError(line.error);
  if (line.help) {
    std::fputs(std::string(UsageText()).c_str(), stdout);
    return 0;
  }
  if (line.version) {
    std::printf("tessalum %s\nfront-ends: %s\n", TESSALUM_VERSION, FrontEnds().c_str());
    return 0;
  }
  KeyScript script;
  if (line.keys) {
    script = ParseKeyScript(*line.keys);
    if (!script.error.empty()) return UsageError(script.error);
  }
  if (line.directory && ::chdir(line.directory->c_str()) != 0) {
    return UsageError("cannot enter " + EscapedBytes(line.directory->string()) + ": " + std::strerror(errno));
  }
  return Run(line, std::move(script));
}

}  // namespace

// The one place where a failure that no part of the program can go on from
// (memory exhausted, a resource the system refused) ends a run, whatever the
// front-end. The front-end has restored itself on the way here, as the stack
// unwound.
int main(int argc, char** argv) {
  try {
    return Main(argc, argv);
  } catch (const std::exception& failure) {
    return ReportRunEnd(EndedByFailure(failure));
  }
}
