/*
 * Sets up the text front-end on standard input, runs the program with the optional progress and
 * results files, and turns the way the run ended into the exit status.
 */
#include "text/text_run.h"

#include <clocale>

#include "common/progress/progress_file.h"
#include "common/signals/signal_pipe.h"
#include "shell/program.h"
#include "text/raw_terminal.h"
#include "text/text_platform.h"

namespace tessalum {

int RunText(const std::optional<std::filesystem::path>& progress, const std::optional<ResultsRequest>& results) {
  // Keys typed at a terminal come in the encoding of its locale.
  std::setlocale(LC_CTYPE, "");
  SignalPipe signals(kTerminalSignals);
  // Declared outside the block because the platform's destructor must give the terminal back
  // before ReportRunEnd uses this value.
  RunEnd end;
  {
    TextPlatform platform(signals, RawTerminal::OfStandardInput());
    std::optional<ProgressFile> keeper = KeeperFor(progress, DroppedNotice::kAtOnce);
    std::optional<ResultsFile> results_file = ResultsFileFor(results);
    end = RunFromCurrentDirectory(platform, keeper ? &*keeper : nullptr, results_file ? &*results_file : nullptr);
  }
  return ReportRunEnd(end);
}

}  // namespace tessalum
