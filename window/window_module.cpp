#include "window/window_module.h"

#include <cstdio>
#include <exception>
#include <string>

#include "common/progress/progress_file.h"
#include "shell/program.h"
#include "window/window_run.h"

extern "C" __attribute__((visibility("default"))) int TessalumRunWindow(char* reason, std::size_t reason_size,
                                                                        const char* progress) {
  // No exception may cross into the program that opened the module.
  try {
    const tessalum::WindowRun run = tessalum::RunWindow(tessalum::ProgressFileNamed(progress));
    if (run.status) return *run.status;
    if (reason_size > 0) std::snprintf(reason, reason_size, "%s", run.reason.c_str());
    return tessalum::kWindowNotOpened;
  } catch (const std::exception& failure) {
    return tessalum::ReportRunEnd(tessalum::EndedByFailure(failure));
  }
}
