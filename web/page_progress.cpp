/*
 * Forwards each call about progress and results to the page's JavaScript object, converting
 * strings and characters on the way. Nothing is stored on this side. Outgoing text is read by the
 * JavaScript before the call returns, while incoming text is a heap copy that is freed here.
 */
#include "web/page_progress.h"

#include <emscripten.h>

#include <cstdlib>

namespace tessalum {

namespace {

// A copy of the page's text on the module's heap, for the caller to free;
// null when the page has none.
EM_JS(char*, SavedProgressOnPage, (), {
  var text = Module.page.savedProgress();
  if (typeof text != 'string') return 0;
  var size = lengthBytesUTF8(text) + 1;
  var copy = _malloc(size);
  stringToUTF8(text, copy, size);
  return copy;
});
EM_JS(void, KeepProgressOnPage, (const char* text), { Module.page.keepProgress(UTF8ToString(text)); });
EM_JS(void, ProgressDroppedOnPage, (const char* reason), { Module.page.progressDropped(UTF8ToString(reason)); });
// The two answers travel as character codes and become one-character strings: 65 arrives as "A".
EM_JS(void, AnswerJudgedOnPage, (const char* lesson, int question, int given, int correct, int right), {
  Module.page.answerJudged(UTF8ToString(lesson), question, String.fromCharCode(given), String.fromCharCode(correct),
                           right != 0);
});
EM_JS(void, ScoreShownOnPage, (int correct, int incorrect, int unanswered),
      { Module.page.scoreShown(correct, incorrect, unanswered); });
EM_JS(void, AttemptEndedOnPage, (), { Module.page.attemptEnded(); });

}  // namespace

std::optional<std::string> PageProgress::SavedProgress() {
  char* text = SavedProgressOnPage();
  // Only null means no progress: an empty text on the page comes back as a one-byte buffer and
  // gives an empty string, not nullopt.
  if (text == nullptr) return std::nullopt;
  std::string saved(text);
  std::free(text);
  return saved;
}

void PageProgress::Keep(const std::string& progress) { KeepProgressOnPage(progress.c_str()); }

void PageProgress::Dropped(const std::string& reason) { ProgressDroppedOnPage(reason.c_str()); }

void PageProgress::AnswerJudged(const JudgedAnswer& answer) {
  // Without the casts, a signed char of 0xE9 would cross as -23, and String.fromCharCode would
  // make it 65513 instead of 233.
  AnswerJudgedOnPage(answer.lesson.c_str(), answer.question_no, static_cast<unsigned char>(answer.given),
                     static_cast<unsigned char>(answer.correct), answer.right ? 1 : 0);
}

void PageProgress::ScoreShown(const ShownScore& score) {
  ScoreShownOnPage(score.correct, score.incorrect, score.unanswered);
}

void PageProgress::AttemptEnded() { AttemptEndedOnPage(); }

}  // namespace tessalum
