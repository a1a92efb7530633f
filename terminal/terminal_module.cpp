#include "terminal/terminal_module.h"

#include <exception>

#include "shell/program.h"
#include "terminal/terminal_run.h"

extern "C" __attribute__((visibility("default"))) int TessalumRunTerminal(int pixels) {
  // No exception may cross into the program that opened the module.
  try {
    return tessalum::RunTerminal(static_cast<tessalum::PixelChoice>(pixels));
  } catch (const std::exception& failure) {
    return tessalum::ReportRunEnd(tessalum::EndedByFailure(failure));
  }
}
