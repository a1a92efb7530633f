// The student's way out: the quit question, the closing screen, the hand-off
// to the course's main program "VAQ", and the screen shown when it cannot be
// started.
#pragma once

#include <filesystem>

#include "console/console.h"
#include "lesson/lesson_file.h"
#include "process/start_program.h"
#include "shell/attempt.h"

namespace tessalum {

class HandOff {
 public:
  // The quit confirmed ends `attempt`.
  HandOff(Console& console, Platform& platform, Attempt& attempt, LessonFile& file, std::filesystem::path directory,
          StartProgramFunction start_program);

  // Asks on row 22 whether the student really wishes to quit. Returns only
  // when the answer is N; after Y the run never comes back.
  void ConfirmQuit();
  void CloseLessonFile();

 private:
  [[noreturn]] void ShowClosingScreen();
  void ShowClosingLines();
  // False when the student chose to try the hand-off again.
  bool ShowStartFailure();
  [[noreturn]] void ExitToSystem();
  void StartMainProgram();
  // Waits for Y or N, ringing the bell for every other key; true for Y.
  bool AnswerYes();

  Console& console_;
  Platform& platform_;
  Attempt& attempt_;
  LessonFile& file_;
  std::filesystem::path directory_;
  StartProgramFunction start_program_;
};

}  // namespace tessalum
