// The module that `tessalum` opens to play in a terminal (front_end_module.h).
#include <exception>

#include "common/modules/front_end_module.h"
#include "common/modules/pixel_choice.h"
#include "common/progress/progress_file.h"
#include "common/progress/results_file.h"
#include "shell/program.h"
#include "terminal/terminal_run.h"

namespace {

int RunInTerminal(const tessalum::FrontEndRequest* request) {
  // No exception may cross into the program that opened the module.
  try {
    return tessalum::RunTerminal(static_cast<tessalum::PixelChoice>(request->pixels),
                                 tessalum::ProgressFileNamed(request->progress),
                                 tessalum::ResultsRequestNamed(request->results, request->name));
  } catch (const std::exception& failure) {
    return tessalum::ReportRunEnd(tessalum::EndedByFailure(failure));
  }
}

}  // namespace

extern "C" __attribute__((visibility("default")))
const tessalum::FrontEndModule TessalumFrontEndModule = {tessalum::kFrontEndModuleVersion, RunInTerminal};
