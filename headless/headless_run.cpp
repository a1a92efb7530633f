#include "headless/headless_run.h"

#include <cstdio>
#include <string>

#include "console/cell_view.h"
#include "headless/headless_platform.h"
#include "headless/png_image.h"
#include "shell/program.h"

namespace tessalum {

namespace {

// Writes the screen, the run's report, the screenshot and the bell count, in
// that order; false if the screenshot could not be written.
bool WriteResults(const Screen& screen, const HeadlessOptions& options, const RunEnd& end, int bells) {
  const std::string text = ScreenText(screen);
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
  ReportRunEnd(end);
  bool written = true;
  if (options.screenshot) {
    std::string error;
    written = WritePng(CanvasImage(screen), *options.screenshot, error);
    if (!written) std::fprintf(stderr, "tessalum: %s\n", error.c_str());
  }
  std::fprintf(stderr, "bells: %d\n", bells);
  std::fflush(stderr);
  return written;
}

}  // namespace

int RunHeadless(HeadlessOptions options) {
  HeadlessPlatform platform(std::move(options.keys));
  Program program(platform, ".");
  // The hand-off ends the run as far as this front-end can tell.
  platform.OnHandOff([&] { WriteResults(program.console().screen(), options, RunEnd{}, platform.bells()); });
  const RunEnd end = program.Run();
  const bool written = WriteResults(program.console().screen(), options, end, platform.bells());
  return written ? end.exit_status : kExitFatal;
}

}  // namespace tessalum
