#include "shell/program.h"

#include <cstdio>
#include <utility>

namespace tessalum {

Program::Program(Platform& platform, std::filesystem::path directory)
    : platform_(platform), directory_(std::move(directory)), console_(platform) {}

RunEnd Program::Run() {
  try {
    StartUp(console_, platform_, menu_texts_);
    for (;;) console_.WaitKey();
  } catch (const RunEnd& end) {
    return end;
  }
}

int ReportRunEnd(const RunEnd& end) {
  if (!end.report.empty()) std::fprintf(stderr, "tessalum: %s\n", end.report.c_str());
  return end.exit_status;
}

}  // namespace tessalum
