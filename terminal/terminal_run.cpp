#include "terminal/terminal_run.h"

#include <cstdio>
#include <string>

#include "shell/program.h"
#include "terminal/signal_pipe.h"
#include "terminal/terminal_platform.h"
#include "terminal/terminal_session.h"

namespace tessalum {

int RunTerminal() {
  SignalPipe signals;
  TerminalSession session;
  std::string error;
  if (!session.Open(error)) {
    session.Close();
    return ReportRunEnd(RunEnd{kExitFatal, error});
  }
  TerminalPlatform platform(session, signals);
  const RunEnd end = RunFromCurrentDirectory(platform);
  session.Close();
  return ReportRunEnd(end);
}

}  // namespace tessalum
