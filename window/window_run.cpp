#include "window/window_run.h"

#include <memory>

#include "shell/program.h"
#include "window/window_platform.h"

namespace tessalum {

WindowRun RunWindow() {
  WindowRun run;
  std::unique_ptr<WindowPlatform> platform = WindowPlatform::Open(std::nullopt, run.reason);
  if (!platform) return run;
  Program program(*platform, ".");
  const RunEnd end = program.Run();
  // The window closes before the run's report goes to standard error.
  platform.reset();
  run.status = ReportRunEnd(end);
  return run;
}

}  // namespace tessalum
