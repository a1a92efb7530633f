#include "terminal/pixel_display.h"

#include <curses.h>

#include <vector>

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

std::string CursorTo(int row, int column) { return "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H"; }

// A sixel band is six lines, and a terminal takes an image as whole bands:
// one whose last band reached past the area's last line could scroll the
// terminal. So a part is sent as whole bands, all inside the area, and one
// that cannot be is sent in two: the upper part, whose last band may run
// into the lower, and the lower, which ends with the area.
std::vector<PictureRect> SixelParts(PictureRect part, int area_height, int cell_height) {
  const int banded = (part.height + 5) / 6 * 6;
  if (part.y + banded <= area_height) return {{part.x, part.y, part.width, banded}};
  // The lowest cell line at or above part.y, then at or below it, from which
  // whole bands end with the area.
  int lower = part.y / cell_height * cell_height;
  while (lower >= 0 && (area_height - lower) % 6 != 0) lower -= cell_height;
  if (lower >= 0) return {{part.x, lower, part.width, area_height - lower}};
  lower = part.y;
  while ((area_height - lower) % 6 != 0) lower += cell_height;
  return {{part.x, part.y, part.width, (lower - part.y + 5) / 6 * 6}, {part.x, lower, part.width, area_height - lower}};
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

void PixelDisplay::Show(const Screen& screen, int rows) {
  output_.clear();
  const bool whole = !fit_ || rows != rows_;
  if (whole) Start(rows);
  on_screen_ = true;
  Canvas canvas;
  CopyCanvas(screen, canvas.data());
  const PictureRect changed =
      whole ? PictureRect{0, 0, Screen::kWidth, Screen::kHeight} : ChangedCanvas(shown_.data(), canvas.data());
  shown_ = canvas;
  if (changed.empty() && !whole) return;
  if (terminal_.protocol == PixelProtocol::kSixel) {
    const PictureRect part =
        whole ? PictureRect{0, 0, fit_->area_width, fit_->area_height} : CellsCovering(*fit_, changed);
    for (const PictureRect& banded : SixelParts(part, fit_->area_height, terminal_.cell.height)) {
      SendSixel(screen, banded);
    }
  } else {
    SendKitty(screen);
  }
  WriteAll(out_fd_, output_);
}

void PixelDisplay::SendSixel(const Screen& screen, PictureRect part) {
  output_.append(kCursorBesideSixel).append(kSaveCursor);
  output_.append(CursorTo(part.y / terminal_.cell.height + 1, part.x / terminal_.cell.width + 1));
  output_.append(EncodeSixel(PicturePart(screen, *fit_, part)));
  output_.append(kRestoreCursor).append(kCursorBelowSixel);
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
