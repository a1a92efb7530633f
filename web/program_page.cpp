/*
 * Calls release only once the page answers, so a false return has released nothing.
 */
#include "web/program_page.h"

#include "web/page_calls.h"

namespace tessalum {

bool GoToProgramPage(const std::filesystem::path&, const std::function<void()>& release) {
  if (!page::ProgramAnswers()) return false;
  release();
  page::GoToProgram();
  return true;
}

}  // namespace tessalum
