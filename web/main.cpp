// The browser's entry point. The page puts the lesson files in the folder
// /lessons of the module's in-memory file system, then calls main; the keys,
// the fit of the canvas and the hand-off reach the run through the functions
// exported here; the progress and the results go to the page through
// page_progress.h.
#include <emscripten.h>

#include <optional>
#include <string>
#include <string_view>

#include "common/pixels/canvas_fit.h"
#include "shell/program.h"
#include "shell/progress.h"
#include "shell/results.h"
#include "web/page_progress.h"
#include "web/program_page.h"
#include "web/web_platform.h"

namespace {

tessalum::WebPlatform platform;
tessalum::PageProgress progress;
// The exercises' results, for "Save my results"; made once the lessons are
// in place, since they name the lesson files.
std::optional<tessalum::ResultsRecorder> results;
std::string results_text;

}  // namespace

extern "C" {

// A keydown event: its `code`, its `key`, and 1 or 0 for each of what was
// held (BrowserKeyDown). Returns 1 when the player took the key and the
// browser must not act on it too.
EMSCRIPTEN_KEEPALIVE int TessalumKeyDown(const char* code, const char* key, int shift, int num_lock, int caps_lock,
                                         int repeat, int shortcut) {
  tessalum::BrowserKeyDown press;
  press.code = code;
  press.key = key;
  press.shift = shift != 0;
  press.num_lock = num_lock != 0;
  press.repeat = repeat != 0;
  press.shortcut = shortcut != 0;
  return platform.TakeKeyDown(press, caps_lock != 0) ? 1 : 0;
}

// The width and the height of the 4:3 picture for an area of `width` by
// `height` device pixels.
EMSCRIPTEN_KEEPALIVE int TessalumPictureWidth(int width, int height) {
  return tessalum::FitCanvas(width, height).picture.width;
}
EMSCRIPTEN_KEEPALIVE int TessalumPictureHeight(int width, int height) {
  return tessalum::FitCanvas(width, height).picture.height;
}

// The results of the exercises' last play whose score was shown, as a
// results file (shell/results.h) of the student `name`; empty before that.
EMSCRIPTEN_KEEPALIVE const char* TessalumResultsText(const char* name) {
  results_text.clear();
  if (results && results->results().score) {
    tessalum::StudentResults named = results->results();
    named.name = name;
    results_text = tessalum::ResultsText(named);
  }
  return results_text.c_str();
}
}

int main() {
  results.emplace(tessalum::CourseFingerprint("/lessons"));
  tessalum::Program program(platform, "/lessons", tessalum::GoToProgramPage, &progress, &*results);
  const tessalum::RunEnd end = program.Run();
  platform.ShowRunEnd(program.console().screen(), end);
  return tessalum::ReportRunEnd(end);
}
