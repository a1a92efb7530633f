// Drawing the canvas's own pixels on a terminal that can: one picture over
// the 80-column cell area, by sixel or by kitty's graphics protocol. The
// cells under it are left blank, so that the terminal library never writes
// text into the picture. Each Show sends what changed since the last one:
// by sixel only the cells that changed (the whole picture where they reach
// the terminal's last line), by the kitty protocol the whole picture, and
// nothing when nothing changed.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "console/screen.h"
#include "terminal/pixel_fit.h"
#include "terminal/pixel_probe.h"

namespace tessalum {

class PixelDisplay {
 public:
  // Writes on `out_fd` beside the terminal library, which is in full-screen mode.
  PixelDisplay(PixelTerminal terminal, int out_fd);

  // Whether the picture can be drawn on a terminal of `terminal_rows` rows,
  // in its first 25 rows or all of them if fewer.
  bool Fits(int terminal_rows) const {
    return FitPixels(terminal_.cell, std::min(terminal_rows, Screen::kRows)).has_value();
  }
  // Brings the picture up to date with the canvas on a terminal of
  // `terminal_rows` rows, which it Fits; the first Show after a Forget or a
  // change of the area clears the terminal and sends the picture whole.
  void Show(const Screen& screen, int terminal_rows);
  // The terminal's content is unknown.
  void Forget() { fit_.reset(); }
  // Takes the picture off the terminal, if it is there: the terminal
  // library clears the terminal.
  void Remove();

  // The bytes the last Show wrote.
  const std::string& last_output() const { return output_; }

 private:
  using Canvas = std::array<std::uint8_t, Screen::kHeight * Screen::kColumns>;

  void Start(int rows);
  void SendSixelPart(const Screen& screen, PixelRect part);
  void SendWholeSixel(const Screen& screen);
  void SendKitty(const Screen& screen);

  PixelTerminal terminal_;
  int out_fd_;
  std::optional<PixelFit> fit_;  // none while the terminal's content is unknown
  bool on_screen_ = false;       // shown since the last Remove
  int rows_ = 0;
  Canvas shown_{};
  std::string output_;
};

// The canvas of `screen` as Screen::CellPixels bytes, line by line.
void CopyCanvas(const Screen& screen, std::uint8_t* canvas);

}  // namespace tessalum
