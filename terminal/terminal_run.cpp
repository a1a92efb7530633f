#include "terminal/terminal_run.h"

#include <cstdio>
#include <exception>
#include <string>

#include "shell/program.h"
#include "terminal/signal_pipe.h"
#include "terminal/terminal_platform.h"
#include "terminal/terminal_session.h"

namespace tessalum {

namespace {

RunEnd RunProgram(Platform& platform) {
  try {
    Program program(platform, ".");
    return program.Run();
  } catch (const std::exception& failure) {
    return RunEnd{kExitFatal, failure.what()};
  }
}

}  // namespace

int RunTerminal() {
  SignalPipe signals;
  TerminalSession session;
  std::string error;
  if (!session.Open(error)) {
    session.Close();
    return ReportRunEnd(RunEnd{kExitFatal, error});
  }
  TerminalPlatform platform(session, signals);
  const RunEnd end = RunProgram(platform);
  session.Close();
  return ReportRunEnd(end);
}

}  // namespace tessalum
