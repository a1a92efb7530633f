#include "web/web_platform.h"

#include <emscripten.h>

#include <string>

#include "common/pixels/canvas_pixels.h"
#include "console/cell_view.h"
#include "console/screen.h"

namespace tessalum {

namespace {

// The page's side of each operation; `Module.page` is the object the page
// handed to the module when it created it (site/player.js).
EM_JS(void, ShowScreenOnPage,
      (const std::uint8_t* pixels, const char* text, int text_length, const char* news, int news_length), {
        Module.page.present(new Uint8ClampedArray(HEAPU8.buffer, pixels, 640 * 200 * 4),
                            UTF8ToString(text, text_length), UTF8ToString(news, news_length));
      });
EM_JS(void, ShowKeyStateOnPage, (int waiting, int pending), { Module.page.keyState(waiting != 0, pending); });
EM_ASYNC_JS(void, AwaitKeyEvent, (), { await new Promise(function(wake) { Module.wakeForKey = wake; }); });
// A task of the page's own, unlike a timer not held back when many follow
// one another: the page draws, sounds and takes events before it runs.
EM_ASYNC_JS(void, LetThePageRun, (), {
  await new Promise(function(resume) {
    var channel = new MessageChannel();
    channel.port1.onmessage = function() { resume(); };
    channel.port2.postMessage(null);
  });
});
EM_JS(void, SoundBellOnPage, (), { Module.page.bell(); });
EM_JS(void, ShowRunEndOnPage, (int status, const char* report), { Module.page.ended(status, UTF8ToString(report)); });

constexpr std::uint8_t kLit = 0xff;

void PaintPixels(const Screen& screen, std::vector<std::uint8_t>& pixels) {
  pixels.resize(static_cast<std::size_t>(Screen::kWidth * Screen::kHeight * 4));
  std::uint8_t* out = pixels.data();
  UnpackCanvas(screen, [&out](bool lit) {
    const std::uint8_t level = lit ? kLit : 0;
    *out++ = level;
    *out++ = level;
    *out++ = level;
    *out++ = 0xff;
  });
}

}  // namespace

void WebPlatform::Present(const Screen& screen) {
  PaintPixels(screen, pixels_);
  const std::string text = ScreenText(screen);
  const std::string news = read_out_.Next(screen);
  ShowScreenOnPage(pixels_.data(), text.data(), static_cast<int>(text.size()), news.data(),
                   static_cast<int>(news.size()));
}

// Keys typed ahead are played one task of the page at a time: a script can
// queue thousands within one task, and playing them all at once would hold the
// page until the last. A key that wakes the wait is played at once.
Key WebPlatform::WaitForKey() {
  if (!keys_.empty()) LetThePageRun();
  waiting_ = true;
  while (keys_.empty()) {
    ShowKeyState();
    AwaitKeyEvent();
  }
  waiting_ = false;
  Key key = keys_.Next();
  ShowKeyState();
  return key;
}

void WebPlatform::SoundBell() { SoundBellOnPage(); }

bool WebPlatform::GetCapsLock() { return keys_.CapsLock(keyboard_caps_lock_); }

bool WebPlatform::TakeKeyDown(const BrowserKeyDown& press, bool keyboard_caps_lock) {
  keyboard_caps_lock_ = keyboard_caps_lock;
  const bool taken = tessalum::TakeKeyDown(keys_, press);
  if (taken) ShowKeyState();
  return taken;
}

void WebPlatform::ShowRunEnd(const Screen& screen, const RunEnd& end) {
  // The program went back to the operating system, which had cleared the screen.
  const Screen blank;
  Present(end.report.empty() ? blank : screen);
  ShowRunEndOnPage(end.exit_status, end.report.c_str());
}

void WebPlatform::ShowKeyState() const {
  ShowKeyStateOnPage(waiting_ && keys_.empty(), static_cast<int>(keys_.size()));
}

}  // namespace tessalum
