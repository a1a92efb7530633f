// The browser's front-end: the canvas and the text of the screen on the page,
// keys from the page's keyboard events, the bell through Web Audio. The page
// does the drawing and the sound (page_calls.h); this side translates.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/keys/typed_keys.h"
#include "common/read_out/screen_read_out.h"
#include "console/platform.h"
#include "console/run_end.h"
#include "web/browser_keys.h"

namespace tessalum {

// The key that reads the whole screen out again, as a new page is read: F2,
// which no lesson uses (F5, the text front-end's, is the browser's reload).
// The page's "Read the screen" button types it.
inline constexpr Key kReadAgainKey = ExtendedKey(scan_code::kF1 + 1);

class WebPlatform final : public Platform {
 public:
  // The canvas, the screen's 25 rows of text and what a screen reader is to
  // read of the change.
  void Present(const Screen& screen) override;
  // Suspends the program (Asyncify) until the page's key handler wakes it:
  // nothing runs in the page while it waits. A key already typed ahead is
  // taken after the page has run one task of its own. Answers kReadAgainKey
  // itself, and waits on.
  Key WaitForKey() override;
  void SoundBell() override;
  void KeyRefused() override { read_out_.KeyRefused(); }
  bool GetCapsLock() override;
  void SwitchCapsLockOn() override { keys_.SwitchCapsLockOn(); }
  void EndIfInterrupted() override {}
  // The page of the course's main program takes this one's place; nothing is
  // handed back.
  void ReleaseDisplay() override {}
  void RestoreDisplay() override {}

  // From the page's key handler; says whether the player took the key.
  bool TakeKeyDown(const BrowserKeyDown& press, bool keyboard_caps_lock);

  // Shows how the run ended: the last screen and the report after a fault,
  // else a blank screen.
  void ShowRunEnd(const Screen& screen, const RunEnd& end);

 private:
  void ShowKeyState() const;

  TypedKeys keys_;
  bool waiting_ = false;
  // The keyboard's Caps Lock as the latest key event told it.
  bool keyboard_caps_lock_ = false;
  std::vector<std::uint8_t> pixels_;  // the canvas as RGBA, rows top first
  std::string text_;                  // the screen's rows, as last presented
  ScreenReadOut read_out_;            // for the page's live region
};

}  // namespace tessalum
