/*
 * Sets up signals, session and platform in that order, since the platform holds references to the
 * other two, then runs the program and releases the display before reporting the end.
 */
#include "terminal/terminal_run.h"

#include <string>

#include "common/progress/progress_file.h"
#include "common/signals/signal_pipe.h"
#include "shell/program.h"
#include "terminal/terminal_platform.h"
#include "terminal/terminal_session.h"

namespace tessalum {

int RunTerminal(PixelChoice pixels, const std::optional<std::filesystem::path>& progress,
                const std::optional<ResultsRequest>& results) {
  SignalPipe signals(kTerminalSignals);
  TerminalSession session(pixels);
  std::string error;
  if (!session.Open(error)) {
    // Open can fail after asking a small terminal to grow; Close then still requests the old size
    // if the terminal had grown.
    session.Close();
    return ReportRunEnd(RunEnd{kExitFatal, error});
  }
  TerminalPlatform platform(session, signals);
  std::optional<ProgressFile> keeper = KeeperFor(progress, DroppedNotice::kWhenDisplayReleased);
  std::optional<ResultsFile> results_file = ResultsFileFor(results);
  const RunEnd end =
      RunFromCurrentDirectory(platform, keeper ? &*keeper : nullptr, results_file ? &*results_file : nullptr);
  platform.ReleaseDisplay();
  // Comes after ReleaseDisplay because the keeper was made with kWhenDisplayReleased.
  if (keeper) keeper->DisplayReleased();
  return ReportRunEnd(end);
}

}  // namespace tessalum
