// The module that `tessalum` opens when a window is wanted (front_end_module.h).
#include <cstdio>
#include <exception>
#include <string>

#include "common/modules/front_end_module.h"
#include "common/progress/progress_file.h"
#include "common/progress/results_file.h"
#include "shell/program.h"
#include "window/window_run.h"

namespace {

int RunInWindow(const tessalum::FrontEndRequest* request) {
  // No exception may cross into the program that opened the module.
  try {
    const tessalum::WindowRun run = tessalum::RunWindow(tessalum::ProgressFileNamed(request->progress),
                                                        tessalum::ResultsRequestNamed(request->results, request->name));
    if (run.status) return *run.status;
    if (request->reason_size > 0) {
      std::snprintf(request->reason, request->reason_size, "no window can be opened: %s", run.reason.c_str());
    }
    return tessalum::kFrontEndNotStarted;
  } catch (const std::exception& failure) {
    return tessalum::ReportRunEnd(tessalum::EndedByFailure(failure));
  }
}

}  // namespace

extern "C" __attribute__((visibility("default")))
const tessalum::FrontEndModule TessalumFrontEndModule = {tessalum::kFrontEndModuleVersion, RunInWindow};
