// The hand-off in a browser, which cannot replace its process: starting the
// course's main program is going to its page (by default VAQ/ beside the
// player's page, or the same-origin address of ?vaq=), once the page has found
// that the address answers.
#pragma once

#include <filesystem>
#include <functional>

namespace tessalum {

// A StartProgramFunction (process/start_program.h). `program` names the
// program the core would start; the page's address stands for it.
bool GoToProgramPage(const std::filesystem::path& program, const std::function<void()>& release);

}  // namespace tessalum
