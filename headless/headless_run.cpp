#include "headless/headless_run.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/png/png_image.h"
#include "common/progress/progress_file.h"
#include "console/cell_view.h"
#include "headless/headless_platform.h"
#include "shell/program.h"

namespace tessalum {

namespace {

// Writes the screen on standard output; false, with the reason reported,
// when standard output did not take all of it.
bool WriteScreen(const Screen& screen) {
  const std::string text = ScreenText(screen);
  const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
  if (std::fflush(stdout) == 0 && written) return true;
  std::fprintf(stderr, "tessalum: cannot write the screen to standard output: %s\n", std::strerror(errno));
  return false;
}

bool WriteScreenshot(const Screen& screen, const std::filesystem::path& path) {
  std::string error;
  if (WritePng(CanvasImage(screen), path, OutputTarget::kAnyFile, error)) return true;
  std::fprintf(stderr, "tessalum: %s\n", error.c_str());
  return false;
}

// Writes the screen, the run's report, the screenshot and the bell count, in
// that order; false if the screen or the screenshot could not be written.
bool WriteResults(const Screen& screen, const HeadlessOptions& options, const RunEnd& end, int bells) {
  bool written = WriteScreen(screen);
  ReportRunEnd(end);
  if (options.screenshot) written = WriteScreenshot(screen, *options.screenshot) && written;
  std::fprintf(stderr, "bells: %d\n", bells);
  std::fflush(stderr);
  return written;
}

}  // namespace

int RunHeadless(HeadlessOptions options) {
  HeadlessPlatform platform(std::move(options.keys));
  std::optional<ProgressFile> keeper = KeeperFor(options.progress, DroppedNotice::kAtOnce);
  std::optional<ResultsFile> results = ResultsFileFor(options.results);
  Program program(platform, ".", ReplaceProcess, keeper ? &*keeper : nullptr, results ? &*results : nullptr);
  bool written = true;
  // The hand-off ends the run as far as this front-end can tell.
  platform.OnHandOff([&] { written = WriteResults(program.console().screen(), options, RunEnd{}, platform.bells()); });
  const RunEnd end = program.Run();
  written = WriteResults(program.console().screen(), options, end, platform.bells()) && written;
  return written ? end.exit_status : kExitFatal;
}

}  // namespace tessalum
