// The browser's entry point. The page puts the lesson files in the folder
// /lessons of the module's in-memory file system, then calls main; the keys,
// the fit of the canvas and the hand-off reach the run through the functions
// exported here; the progress and the results go to the page through
// page_progress.h.
#include <emscripten.h>

#include <string_view>

#include "common/pixels/canvas_fit.h"
#include "shell/program.h"
#include "web/page_progress.h"
#include "web/program_page.h"
#include "web/web_platform.h"

namespace {

tessalum::WebPlatform platform;
tessalum::PageProgress progress;

// Bits of the `modifiers` argument of TessalumKeyDown.
constexpr int kShift = 1;
constexpr int kNumLock = 2;
constexpr int kCapsLock = 4;
constexpr int kRepeat = 8;
constexpr int kShortcut = 16;

}  // namespace

extern "C" {

// A keydown event: its `code`, its `key` and the modifiers above. Returns 1
// when the player took the key and the browser must not act on it too.
EMSCRIPTEN_KEEPALIVE int TessalumKeyDown(const char* code, const char* key, int modifiers) {
  tessalum::BrowserKeyDown press;
  press.code = code;
  press.key = key;
  press.shift = (modifiers & kShift) != 0;
  press.num_lock = (modifiers & kNumLock) != 0;
  press.repeat = (modifiers & kRepeat) != 0;
  press.shortcut = (modifiers & kShortcut) != 0;
  return platform.TakeKeyDown(press, (modifiers & kCapsLock) != 0) ? 1 : 0;
}

// The size of the 4:3 picture for an area of `width` by `height` device
// pixels, as width * 65536 + height.
EMSCRIPTEN_KEEPALIVE int TessalumPictureSize(int width, int height) {
  const tessalum::CanvasFit fit = tessalum::FitCanvas(width, height);
  return fit.picture.width * 65536 + fit.picture.height;
}
}

int main() {
  tessalum::Program program(platform, "/lessons", tessalum::GoToProgramPage, &progress);
  const tessalum::RunEnd end = program.Run();
  platform.ShowRunEnd(program.console().screen(), end);
  return tessalum::ReportRunEnd(end);
}
