/*
 * Runs the way out of the program. ConfirmQuit goes back to its caller on N; on Y it ends the
 * attempt, closes the lesson file and enters a loop of closing screen and program start, which is
 * left when the process is replaced or by a thrown RunEnd. The display is released just before the
 * start and restored if the start then fails.
 */
#include "shell/hand_off.h"

#include <string>
#include <utility>

#include "console/run_end.h"

namespace tessalum {

namespace {

const std::string kQuitQuestion = "DO YOU REALLY WISH TO QUIT Y/N";
const std::string kProgramName = "VAQ";

// A line of the closing or start-failure screen, centred by their rule.
struct CentredLine {
  int row;
  std::string_view text;
};

constexpr CentredLine kClosingLines[] = {
    {3, "ZEPHYL SOFTWARE"},
    {5, "TESSALUM FOR THE VAQ"},
    {12, "To begin a different program"},
    {13, "insert the disk and press any key"},
    {20, "ALL RIGHTS RESERVED"},
    {22, "ZEPHYL LEARNING SYSTEMS, INC."},
};

constexpr CentredLine kStartFailureLines[] = {
    {13, "PROGRAM DISK NOT FOUND"},
    {14, "DO YOU WISH TO GO BACK TO COMMAND LEVEL Y/N"},
};

template <std::size_t N>
void PutCentredLines(Screen& screen, const CentredLine (&lines)[N]) {
  for (const CentredLine& line : lines) {
    screen.SetCursor(line.row, ClosingScreenColumn(line.text));
    screen.PutLine(line.text);
  }
}

}  // namespace

HandOff::HandOff(Console& console, Platform& platform, Attempt& attempt, LessonFile& file,
                 std::filesystem::path directory, StartProgramFunction start_program)
    : console_(console),
      platform_(platform),
      attempt_(attempt),
      file_(file),
      directory_(std::move(directory)),
      start_program_(std::move(start_program)) {}

void HandOff::ConfirmQuit() {
  Screen& screen = console_.screen();
  screen.SetCursor(kPromptRow, CentredColumn(kQuitQuestion));
  screen.PutLine(kQuitQuestion);
  if (AnswerYes()) {
    // The attempt and the lesson file are dealt with before the closing screen, because
    // ShowClosingScreen never returns and a successful start replaces the process.
    attempt_.End();
    screen.ClearScreen();
    CloseLessonFile();
    ShowClosingScreen();
  }
  screen.SetCursor(kPromptRow, CentredColumn(kQuitQuestion));
  screen.PutText(std::string(kQuitQuestion.size(), ' '));
}

bool HandOff::AnswerYes() {
  const Key yes = CharacterKey('Y');
  const Key no = CharacterKey('N');
  return console_.WaitForKeyIn([&](const Key& key) { return key == yes || key == no; }) == yes;
}

void HandOff::CloseLessonFile() { file_.Close(); }

void HandOff::ShowClosingScreen() {
  // The closing screen and the failure screen alternate until the main
  // program starts or the student goes back to the operating system.
  do {
    ShowClosingLines();
    console_.WaitKey();
    // Coming back from this call means that the start failed. On the failure screen N gives false
    // and brings the closing screen again; Y ends the loop.
    StartMainProgram();
  } while (!ShowStartFailure());
  ExitToSystem();
}

void HandOff::StartMainProgram() {
  const bool released = start_program_(directory_ / kProgramName, [this] { platform_.ReleaseDisplay(); });
  // False means that the program was refused before the release ran, so the display was never
  // given up.
  if (released) platform_.RestoreDisplay();
}

void HandOff::ShowClosingLines() {
  Screen& screen = console_.screen();
  screen.ClearScreen();
  PutCentredLines(screen, kClosingLines);
}

bool HandOff::ShowStartFailure() {
  Screen& screen = console_.screen();
  screen.ClearScreen();
  PutCentredLines(screen, kStartFailureLines);
  return AnswerYes();
}

// Leaves by unwinding the callers. A handler on the way has to pass the exception on, as
// ReviewUnanswered does, or the program would carry on after the quit.
void HandOff::ExitToSystem() { throw RunEnd{}; }

}  // namespace tessalum
