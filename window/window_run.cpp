#include "window/window_run.h"

#include <memory>
#include <string>

#include "shell/program.h"
#include "window/window_platform.h"

namespace tessalum {

std::optional<int> RunWindow() {
  std::string error;
  std::unique_ptr<WindowPlatform> platform = WindowPlatform::Open(std::nullopt, error);
  if (!platform) return std::nullopt;
  Program program(*platform, ".");
  const RunEnd end = program.Run();
  // The window closes before the run's report goes to standard error.
  platform.reset();
  return ReportRunEnd(end);
}

}  // namespace tessalum
