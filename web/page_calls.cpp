// Each call of page_calls.h as the JavaScript that makes it: `Module.page` is
// the object the page handed to the module when it created it.
#include "web/page_calls.h"

#include <emscripten.h>

#include <cstdlib>

#include "console/screen.h"

namespace tessalum::page {

namespace {

// The pixel array is a view of the module's heap, four bytes a pixel (640 by 200 gives 512000
// bytes), not a copy. The page must draw or copy it before returning, since the C++ may then
// change that memory. The two strings are copied into JavaScript, their lengths counted in UTF-8
// bytes.
EM_JS(void, PresentOnPage,
      (const std::uint8_t* pixels, int width, int height, const char* text, int text_length, const char* news,
       int news_length),
      {
        Module.page.present(new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4),
                            UTF8ToString(text, text_length), UTF8ToString(news, news_length));
      });
EM_JS(void, KeyStateOnPage, (int waiting, int pending), { Module.page.keyState(waiting != 0, pending); });
// The page's key handler (module_keys.js) resolves the wait.
EM_ASYNC_JS(void, AwaitKeyOnPage, (), { await new Promise(function(wake) { wakeForKey = wake; }); });
// The promise resolves when the browser delivers the message, which is a task of its own, so the
// event loop gets a turn. A promise already resolved would continue as a microtask, without that
// turn.
EM_ASYNC_JS(void, LetThePageRunOnce, (), {
  await new Promise(function(resume) {
    var channel = new MessageChannel();
    channel.port1.onmessage = function() { resume(); };
    channel.port2.postMessage(null);
  });
});
EM_JS(void, BellOnPage, (), { Module.page.bell(); });
EM_JS(void, EndedOnPage, (int status, const char* report), { Module.page.ended(status, UTF8ToString(report)); });

EM_ASYNC_JS(int, ProgramAnswersOnPage, (), { return (await Module.page.programAnswers()) ? 1 : 0; });
// The second promise never resolves, so the C++ stays suspended here while the browser leaves the
// page, and nothing after the call runs.
EM_ASYNC_JS(void, GoToProgramOnPage, (), {
  Module.page.goToProgram();
  await new Promise(function(){});
});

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
// The answers cross as character codes and become one-character strings: 66 arrives as "B".
EM_JS(void, AnswerJudgedOnPage, (const char* lesson, int question, int given, int correct, int right), {
  Module.page.answerJudged(UTF8ToString(lesson), question, String.fromCharCode(given), String.fromCharCode(correct),
                           right != 0);
});
EM_JS(void, ScoreShownOnPage, (int correct, int incorrect, int unanswered),
      { Module.page.scoreShown(correct, incorrect, unanswered); });
EM_JS(void, AttemptEndedOnPage, (), { Module.page.attemptEnded(); });

}  // namespace

void Present(const std::uint8_t* pixels, const std::string& text, const std::string& news) {
  PresentOnPage(pixels, Screen::kWidth, Screen::kHeight, text.data(), static_cast<int>(text.size()), news.data(),
                static_cast<int>(news.size()));
}
void ShowKeyState(bool waiting, int pending) { KeyStateOnPage(waiting ? 1 : 0, pending); }
// Each wait stores its own wake function over the last one, so only one wait may be pending at a
// time.
void AwaitKey() { AwaitKeyOnPage(); }
void LetThePageRun() { LetThePageRunOnce(); }
void SoundBell() { BellOnPage(); }
void ShowRunEnd(int status, const std::string& report) { EndedOnPage(status, report.c_str()); }

bool ProgramAnswers() { return ProgramAnswersOnPage() != 0; }
void GoToProgram() { GoToProgramOnPage(); }

// Takes ownership of the malloc'd copy and frees it once the string holds the text. An empty saved
// text still comes back as a one-byte copy, so it gives an empty string, not nullopt.
std::optional<std::string> SavedProgress() {
  char* text = SavedProgressOnPage();
  if (text == nullptr) return std::nullopt;
  std::string saved(text);
  std::free(text);
  return saved;
}
void KeepProgress(const std::string& text) { KeepProgressOnPage(text.c_str()); }
void ProgressDropped(const std::string& reason) { ProgressDroppedOnPage(reason.c_str()); }
// Going through unsigned char keeps a code above 127 positive where char is signed: byte 0xE9
// passes as 233, not -23.
void AnswerJudged(const std::string& lesson, int question, char given, char correct, bool right) {
  AnswerJudgedOnPage(lesson.c_str(), question, static_cast<unsigned char>(given), static_cast<unsigned char>(correct),
                     right ? 1 : 0);
}
void ScoreShown(int correct, int incorrect, int unanswered) { ScoreShownOnPage(correct, incorrect, unanswered); }
void AttemptEnded() { AttemptEndedOnPage(); }

}  // namespace tessalum::page
