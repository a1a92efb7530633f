#include "web/web_platform.h"

#include <string>

#include "common/pixels/canvas_pixels.h"
#include "common/read_out/spoken_form.h"
#include "console/cell_view.h"
#include "console/screen.h"
#include "web/page_calls.h"

namespace tessalum {

namespace {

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
  text_ = ScreenText(screen);
  // Screen readers speak a live region with no punctuation, whatever their
  // setting: it is given the signs in words.
  page::Present(pixels_.data(), text_, SpokenForm(read_out_.Next(screen)));
}

// Keys typed ahead are played one task of the page at a time: a script can
// queue thousands within one task, and playing them all at once would hold the
// page until the last. A key that wakes the wait is played at once.
Key WebPlatform::WaitForKey() {
  for (;;) {
    if (!keys_.empty()) page::LetThePageRun();
    waiting_ = true;
    while (keys_.empty()) {
      ShowKeyState();
      page::AwaitKey();
    }
    waiting_ = false;
    Key key = keys_.Next();
    ShowKeyState();
    if (key != kReadAgainKey) return key;
    page::Present(pixels_.data(), text_, SpokenForm(read_out_.Whole()));
  }
}

void WebPlatform::SoundBell() { page::SoundBell(); }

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
  page::ShowRunEnd(end.exit_status, end.report);
}

void WebPlatform::ShowKeyState() const {
  page::ShowKeyState(waiting_ && keys_.empty(), static_cast<int>(keys_.size()));
}

}  // namespace tessalum
