#include "web/program_page.h"

#include <emscripten.h>

namespace tessalum {

namespace {

EM_ASYNC_JS(int, ProgramPageAnswers, (), { return (await Module.page.programAnswers()) ? 1 : 0; });
// The page is left behind; the run waits, doing nothing, until it is gone.
EM_ASYNC_JS(void, LeaveForProgramPage, (), {
  Module.page.goToProgram();
  await new Promise(function(){});
});

}  // namespace

bool GoToProgramPage(const std::filesystem::path&, const std::function<void()>& release) {
  if (ProgramPageAnswers() == 0) return false;
  release();
  LeaveForProgramPage();
  return true;
}

}  // namespace tessalum
