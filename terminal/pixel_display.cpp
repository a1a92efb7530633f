/*
 * Keeps one enlarged picture of the canvas on the terminal and sends pixels again only when the
 * canvas or its area has changed. Show compares the new canvas with the copy kept in shown_,
 * chooses between the whole picture and a cell-aligned part, gathers the escape sequences in
 * output_ and writes them with a single WriteAll. An empty fit_ stands for unknown terminal
 * content: Forget and Remove leave it so, and the next Show then works out the layout again
 * through Start.
 */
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

// Clears the whole terminal even where the library believes it blank.
void ClearTerminal() {
  // The flag on curscr makes the coming doupdate clear and repaint the terminal. Without it curses
  // would send nothing for cells it already holds as blank, and old pixels would stay there.
  clearok(curscr, TRUE);
  werase(stdscr);
  wnoutrefresh(stdscr);
  doupdate();
}

}  // namespace

// Writes kHeight * kColumns bytes, so the buffer must be that large. Screen columns count from 1:
// the byte for column 1 of line y lands at y * kColumns, the layout ChangedCanvas reads.
void CopyCanvas(const Screen& screen, std::uint8_t* canvas) {
  for (int y = 0; y < Screen::kHeight; ++y) {
    for (int column = 1; column <= Screen::kColumns; ++column) *canvas++ = screen.CellPixels(y, column);
  }
}

PixelDisplay::PixelDisplay(PixelTerminal terminal, int out_fd) : terminal_(terminal), out_fd_(out_fd) {}

void PixelDisplay::Start(int rows) {
  // Show dereferences fit_ right after this, so `rows` must be a count for which FitPixels finds a
  // fit.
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
  const PixelRect changed =
      whole ? PixelRect{0, 0, Screen::kWidth, Screen::kHeight} : ChangedCanvas(shown_.data(), canvas.data());
  shown_ = canvas;
  if (changed.empty() && !whole) return;
  if (terminal_.protocol == PixelProtocol::kKitty) {
    SendKitty(screen);
  } else {
    const std::optional<PixelRect> part = whole ? std::nullopt : SixelPartAtCursor(*fit_, changed, terminal_rows);
    if (part) {
      SendSixelPart(screen, *part);
    } else {
      SendWholeSixel(screen);
    }
  }
  WriteAll(out_fd_, output_);
}

void PixelDisplay::SendSixelPart(const Screen& screen, PixelRect part) {
  output_.append(kCursorBesideSixel).append(kSaveCursor);
  // Both divisions are exact because a part begins on a cell corner. With cells of 10 by 20, a
  // part at x 30, y 40 goes to row 3, column 4.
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
