/*
 * Wires the parts of the program together, runs them and turns the way a run ends into an exit
 * status. The console and the hand-off get the attempt as their platform, so their calls pass
 * through its replay and recording.
 */
#include "shell/program.h"

#include <cstdio>
#include <new>
#include <utility>

namespace tessalum {

// Members are built in the order the class declares them; each must stay declared after those
// whose references it takes.
Program::Program(Platform& platform, std::filesystem::path directory, StartProgramFunction start_program,
                 ProgressKeeper* keeper, LessonEvents* results)
    : attempt_(platform, keeper),
      results_(attempt_, keeper, results),
      directory_(directory),
      console_(attempt_),
      hand_off_(console_, attempt_, attempt_, lesson_file_, directory, std::move(start_program)),
      lesson_(console_, lesson_file_, directory, [this] { hand_off_.ConfirmQuit(); }),
      menu_(console_, menu_texts_, lesson_, hand_off_, attempt_) {
  lesson_.ReportTo(results_);
}

RunEnd Program::Run() {
  try {
    // Comes before start-up, so that a replay is already in force when the first screens are
    // drawn.
    attempt_.Resume(directory_);
    StartUp(console_, attempt_, menu_texts_);
    menu_.MainMenu();
  } catch (const RunEnd& end) {
    lesson_file_.Close();
    return end;
  }
}

RunEnd RunFromCurrentDirectory(Platform& platform, ProgressKeeper* keeper, LessonEvents* results) {
  Program program(platform, ".", ReplaceProcess, keeper, results);
  return program.Run();
}

RunEnd EndedByFailure(const std::exception& failure) {
  if (dynamic_cast<const std::bad_alloc*>(&failure) != nullptr) return RunEnd{kExitFatal, "out of memory"};
  return RunEnd{kExitFatal, failure.what()};
}

int ReportRunEnd(const RunEnd& end) {
  if (!end.report.empty()) std::fprintf(stderr, "tessalum: %s\n", end.report.c_str());
  return end.exit_status;
}

}  // namespace tessalum
