// The window front-end: the canvas in a desktop window, keys from SDL's
// keyboard events, the bell through SDL audio. SDL keeps global state, so
// there is one of these at a time.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "common/pixels/canvas_fit.h"
#include "console/platform.h"
#include "console/screen.h"
#include "window/bell.h"
#include "window/display.h"
#include "window/key_input.h"
#include "window/signal_events.h"

namespace tessalum {

class WindowPlatform final : public Platform {
 public:
  // Starts SDL and opens the window, at `size` or else at a size that suits
  // the desktop. Returns null, with `error` set, when no window can be opened.
  static std::unique_ptr<WindowPlatform> Open(std::optional<WindowSize> size, std::string& error);
  ~WindowPlatform() override { Close(); }
  WindowPlatform(const WindowPlatform&) = delete;
  WindowPlatform& operator=(const WindowPlatform&) = delete;

  void Present(const Screen& screen) override;
  // Redraws the window whenever it has been uncovered or resized while waiting.
  // Closing the window ends the run with status 0; SIGINT, SIGTERM, SIGHUP and
  // SIGQUIT end it with 128 plus the signal.
  Key WaitForKey() override;
  void SoundBell() override { bell_.Sound(); }
  bool GetCapsLock() override { return keys_.caps_lock(); }
  void SwitchCapsLockOn() override { keys_.SwitchCapsLockOn(); }
  // Ends the run, with 128 plus the signal, when a signal that ends it was caught.
  void EndIfInterrupted() override;
  // Closes the window and the audio for the program that takes over, and
  // opens the window again if that program could not be started.
  void ReleaseDisplay() override { Close(); }
  void RestoreDisplay() override;

  const Display& display() const { return *display_; }

 private:
  explicit WindowPlatform(std::optional<WindowSize> size) : size_(size) {}
  bool OpenWindow(std::string& error);
  void Close();
  SDL_Event NextEvent();
  void Handle(const SDL_Event& event);

  std::optional<WindowSize> size_;
  std::unique_ptr<Display> display_;
  std::optional<SignalEvents> signals_;  // while SDL runs
  KeyInput keys_;
  Bell bell_;
  CanvasPixels canvas_ = CanvasPixels(Screen::kWidth * Screen::kHeight);  // the last presented, for reopening
};

}  // namespace tessalum
