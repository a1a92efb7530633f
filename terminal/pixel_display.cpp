#include "terminal/pixel_display.h"

#include <curses.h>

#include <algorithm>

#include "terminal/kitty_encoding.h"
#include "terminal/pixel_picture.h"
#include "terminal/sixel_encoding.h"
#include "terminal/terminal_query.h"

namespace tessalum {

namespace {

// The cursor is saved and restored around each picture, so the terminal
// library still knows where it is.
constexpr std::string_view kSaveCursor =
    "\x1b"
    "7";
constexpr std::string_view kRestoreCursor =
    "\x1b"
    "8";
// While a sixel image is drawn, the cursor stays beside it rather than going
// below it, so that a picture down to the last line does not scroll.
constexpr std::string_view kCursorBesideSixel = "\x1b[?8452h";
constexpr std::string_view kCursorBelowSixel = "\x1b[?8452l";
constexpr std::string_view kSixelScrollingOff = "\x1b[?80h";
constexpr std::string_view kSixelScrollingOn = "\x1b[?80l";

std::string CursorTo(int row, int column) { return "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H"; }

// A sixel band is six lines. A terminal scrolls when an image placed at the
// cursor reaches its last line, so such a part is sent as the whole picture
// from the top left corner with sixel scrolling off. Any other part is made
// whole bands high, ending no lower than it must, so that no band ends in
// lines it leaves undrawn: its top moves up by whole cells where need be.
std::optional<PictureRect> BandedPart(PictureRect part, int lowest_end, int cell_height) {
  const int banded = (part.height + 5) / 6 * 6;
  if (part.y + banded <= lowest_end) return PictureRect{part.x, part.y, part.width, banded};
  const int bottom = part.y + part.height;
  if (bottom > lowest_end) return std::nullopt;
  for (int top = part.y - cell_height; top >= 0; top -= cell_height) {
    if ((bottom - top) % 6 == 0) return PictureRect{part.x, top, part.width, bottom - top};
  }
  return std::nullopt;
}

// Clears the whole terminal even where the library believes it blank.
void ClearTerminal() {
  clearok(curscr, TRUE);
  werase(stdscr);
  wnoutrefresh(stdscr);
  doupdate();
}

}  // namespace

void CopyCanvas(const Screen& screen, std::uint8_t* canvas) {
  for (int y = 0; y < Screen::kHeight; ++y) {
    for (int column = 1; column <= Screen::kColumns; ++column) *canvas++ = screen.CellPixels(y, column);
  }
}

PixelDisplay::PixelDisplay(PixelTerminal terminal, int out_fd) : terminal_(terminal), out_fd_(out_fd) {}

void PixelDisplay::Start(int rows) {
  fit_ = FitPixels(terminal_.cell, rows);
  rows_ = rows;
  ClearTerminal();
}

void PixelDisplay::Show(const Screen& screen, int terminal_rows) {
  output_.clear();
  const int rows = std::min(terminal_rows, Screen::kRows);
  const bool whole = !fit_ || rows != rows_;
  if (whole) Start(rows);
  on_screen_ = true;
  Canvas canvas;
  CopyCanvas(screen, canvas.data());
  const PictureRect changed =
      whole ? PictureRect{0, 0, Screen::kWidth, Screen::kHeight} : ChangedCanvas(shown_.data(), canvas.data());
  shown_ = canvas;
  if (changed.empty() && !whole) return;
  if (terminal_.protocol == PixelProtocol::kKitty) {
    SendKitty(screen);
  } else {
    // The lowest line a part placed at the cursor may end on: above the
    // terminal's last line, and in the area.
    const int lowest_end = std::min(fit_->area_height, (terminal_rows - 1) * terminal_.cell.height);
    const std::optional<PictureRect> part =
        whole ? std::nullopt : BandedPart(CellsCovering(*fit_, changed), lowest_end, terminal_.cell.height);
    if (part) {
      SendSixelPart(screen, *part);
    } else {
      SendWholeSixel(screen);
    }
  }
  WriteAll(out_fd_, output_);
}

void PixelDisplay::SendSixelPart(const Screen& screen, PictureRect part) {
  output_.append(kCursorBesideSixel).append(kSaveCursor);
  output_.append(CursorTo(part.y / terminal_.cell.height + 1, part.x / terminal_.cell.width + 1));
  output_.append(EncodeSixel(PicturePart(screen, *fit_, part)));
  output_.append(kRestoreCursor).append(kCursorBelowSixel);
}

void PixelDisplay::SendWholeSixel(const Screen& screen) {
  output_.append(kSixelScrollingOff).append(kSaveCursor);
  output_.append(EncodeSixel(PicturePart(screen, *fit_, {0, 0, fit_->area_width, fit_->area_height})));
  output_.append(kRestoreCursor).append(kSixelScrollingOn);
}

void PixelDisplay::SendKitty(const Screen& screen) {
  const std::optional<std::string> png =
      EncodePng(PicturePart(screen, *fit_, {0, 0, fit_->area_width, fit_->area_height}));
  if (!png) return;
  output_.append(kSaveCursor).append(CursorTo(1, 1)).append(KittyPicture(*png)).append(kRestoreCursor);
}

void PixelDisplay::Remove() {
  if (!on_screen_) return;
  on_screen_ = false;
  if (terminal_.protocol == PixelProtocol::kKitty) WriteAll(out_fd_, KittyRemoval());
  ClearTerminal();
  fit_.reset();
}

}  // namespace tessalum
