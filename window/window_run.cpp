#include "window/window_run.h"

#include <memory>

#include "common/progress/progress_file.h"
#include "shell/program.h"
#include "window/window_platform.h"

namespace tessalum {

WindowRun RunWindow(const std::optional<std::filesystem::path>& progress,
                    const std::optional<ResultsRequest>& results) {
  WindowRun run;
  std::unique_ptr<WindowPlatform> platform = WindowPlatform::Open(std::nullopt, run.reason);
  if (!platform) return run;
  std::optional<ProgressFile> keeper = KeeperFor(progress, DroppedNotice::kWhenDisplayReleased);
  std::optional<ResultsFile> results_file = ResultsFileFor(results);
  Program program(*platform, ".", ReplaceProcess, keeper ? &*keeper : nullptr, results_file ? &*results_file : nullptr);
  const RunEnd end = program.Run();
  // The window closes before the run's report goes to standard error.
  platform.reset();
  if (keeper) keeper->DisplayReleased();
  run.status = ReportRunEnd(end);
  return run;
}

}  // namespace tessalum
