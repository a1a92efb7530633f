#include "shell/hand_off.h"

#include <string>
#include <utility>

#include "console/run_end.h"

namespace tessalum {

namespace {

const std::string kQuitQuestion = "DO YOU REALLY WISH TO QUIT Y/N";
const std::string kProgramName = "VAQ";

struct ClosingLine {
  int row;
  std::string_view text;
};

constexpr ClosingLine kClosingLines[] = {
    {3, "ZEPHYL SOFTWARE"},
    {5, "TESSALUM FOR THE VAQ"},
    {12, "To begin a different program"},
    {13, "insert the disk and press any key"},
    {20, "ALL RIGHTS RESERVED"},
    {22, "ZEPHYL LEARNING SYSTEMS, INC."},
};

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
  screen.SetCursor(22, 25);
  screen.PutLine(kQuitQuestion);
  if (AnswerYes()) {
    attempt_.End();
    screen.ClearScreen();
    CloseLessonFile();
    ShowClosingScreen();
  }
  screen.SetCursor(22, 25);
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
    StartMainProgram();
  } while (!ShowStartFailure());
  ExitToSystem();
}

void HandOff::StartMainProgram() {
  const bool released = start_program_(directory_ / kProgramName, [this] { platform_.ReleaseDisplay(); });
  if (released) platform_.RestoreDisplay();
}

void HandOff::ShowClosingLines() {
  Screen& screen = console_.screen();
  screen.ClearScreen();
  for (const ClosingLine& line : kClosingLines) {
    // This screen centres by its own rule: (80 - L) div 2.
    screen.SetCursor(line.row, static_cast<int>(Screen::kColumns - line.text.size()) / 2);
    screen.PutLine(line.text);
  }
}

bool HandOff::ShowStartFailure() {
  Screen& screen = console_.screen();
  screen.ClearScreen();
  screen.SetCursor(13, 29);
  screen.PutLine("PROGRAM DISK NOT FOUND");
  screen.SetCursor(14, 18);
  screen.PutLine("DO YOU WISH TO GO BACK TO COMMAND LEVEL Y/N");
  return AnswerYes();
}

void HandOff::ExitToSystem() { throw RunEnd{}; }

}  // namespace tessalum
