#include "terminal/terminal_module.h"

#include <exception>

#include "common/progress/progress_file.h"
#include "shell/program.h"
#include "terminal/terminal_run.h"

extern "C" __attribute__((visibility("default"))) int TessalumRunTerminal(int pixels, const char* progress) {
  // No exception may cross into the program that opened the module.
  try {
    return tessalum::RunTerminal(static_cast<tessalum::PixelChoice>(pixels), tessalum::ProgressFileNamed(progress));
  } catch (const std::exception& failure) {
    return tessalum::ReportRunEnd(tessalum::EndedByFailure(failure));
  }
}
