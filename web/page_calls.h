// The seam between the player's module and its page: every call the module
// makes of the page, each of the `page` object that the page hands the
// module when it creates it (site/page_calls.js provides exactly these). The
// rest of the front-end reaches the page only through this header. Each
// comment starts with the page's name for the call; text passes as UTF-8.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tessalum::page {

// present(pixels, text, news): the screen, as RGBA pixels of
// Screen::kWidth by Screen::kHeight, rows top first, and its 25 rows of text;
// `news` is what a screen reader is to read of the change, with the signs of
// mathematics in words (common/read_out/spoken_form.h), or empty.
void Present(const std::uint8_t* pixels, const std::string& text, const std::string& news);
// keyState(waiting, pending): whether the run waits for a key with none typed
// ahead, and how many are typed ahead.
void ShowKeyState(bool waiting, int pending);
// Suspends the run until the page hands it a key (the module's keyDown).
void AwaitKey();
// Suspends the run for one task of the page's own, which draws, sounds and
// takes events before the run goes on; unlike a timer, not held back when
// many follow one another.
void LetThePageRun();
// bell(): one ring of the bell (console/bell.h).
void SoundBell();
// ended(status, report): the run has ended with this exit status, and the
// report of a fault, or empty.
void ShowRunEnd(int status, const std::string& report);

// programAnswers(): whether the course's main program's page answers.
bool ProgramAnswers();
// goToProgram(): the page leaves for the main program's page; the run waits,
// doing nothing, until it is gone.
void GoToProgram();

// savedProgress(): the progress text to resume from, or none.
std::optional<std::string> SavedProgress();
// keepProgress(text): keep this progress text in place of the last.
void KeepProgress(const std::string& text);
// progressDropped(reason): the saved progress did not fit the lesson files.
void ProgressDropped(const std::string& reason);
// answerJudged(lesson, question, given, correct, right): a question of the
// scored lesson was answered; `given` and `correct` are its letters.
void AnswerJudged(const std::string& lesson, int question, char given, char correct, bool right);
// scoreShown(correct, incorrect, unanswered): the scored lesson's summary is
// on the screen.
void ScoreShown(int correct, int incorrect, int unanswered);
// attemptEnded(): the student quit with Q and Y.
void AttemptEnded();

}  // namespace tessalum::page
