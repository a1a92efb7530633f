/*
 * Keeps text and figures on one bitmap canvas, with a parallel grid that remembers which character
 * and label were last written in each cell. Text is split into control codes, which act on the
 * cursor, bell or screen, and drawable runs, whose glyph bytes overwrite the canvas before the
 * cursor moves on. Lines and circles set bits in the same canvas but leave the grid alone, so a
 * difference between a cell's pixels and its character's glyph reveals a drawing. Before blanks
 * are painted, that difference feeds the erasure counters, which also rise when the screen is
 * cleared or scrolled. Rows and columns count from 1, pixels from 0.
 */
#include "console/screen.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "console/font.h"
#include "console/run_end.h"

namespace tessalum {

namespace {

constexpr unsigned char kBlank = ' ';
constexpr std::size_t kLineBytes = Screen::kColumns;               // one canvas line
// 80 bytes a line times 8 lines makes 640 bytes, so text row r starts at byte (r - 1) * 640.
constexpr std::size_t kRowBytes = kLineBytes * Screen::kCellSize;  // one text row

}  // namespace

// The arrays start as zeros; without this fill a cell never written would hold code 0 and count as
// text when blanks are written over it.
Screen::Screen(std::function<void()> ring_bell) : ring_bell_(std::move(ring_bell)) { characters_.fill(kBlank); }

void Screen::ClearScreen() {
  canvas_.fill(0);
  characters_.fill(kBlank);
  labels_.fill(kNoLabel);
  EraseAllRows();
  row_ = 1;
  column_ = 1;
}

// Serves scrolling as well as clearing, so a scroll also forgets the figure's description. The
// counters are raised and not reset: a reader compares them with values it kept earlier.
void Screen::EraseAllRows() {
  for (std::uint32_t& erasures : row_erasures_) ++erasures;
  ++figure_erasures_;
  figure_description_.clear();
}

// The check comes before either assignment, so a refused position leaves the cursor where it was.
void Screen::SetCursor(int row, int column) {
  if (row < 1 || row > kRows || column < 1 || column > kColumns) {
    throw RunEnd{kExitFatal,
                 "cursor position row " + std::to_string(row) + ", column " + std::to_string(column) +
                     " is outside the " + std::to_string(kRows) + " by " + std::to_string(kColumns) + " screen",
                 RunEndSource::kLessonContent};
  }
  row_ = row;
  column_ = column;
}

void Screen::PutText(std::string_view text, std::uint8_t label) {
  const auto room = static_cast<std::size_t>(kColumns - column_ + 1);
  // Text that does not fit in the rest of the row starts on a new one: at column 71 there is room
  // for 10, so 11 characters move down whole. Control codes count towards the size. From column 1
  // nothing is gained by moving, and longer text simply wraps.
  if (column_ != 1 && text.size() > room) NewLine();
  std::size_t next = 0;
  while (next < text.size()) {
    if (IsControlCode(static_cast<unsigned char>(text[next]))) {
      WriteControlCode(static_cast<unsigned char>(text[next++]));
      continue;
    }
    // Characters are painted a run at a time, as far as the end of the row.
    const auto row_room = static_cast<std::size_t>(kColumns - column_ + 1);
    // The character at `next` is no control code here, so the length is at least 1: the loop
    // advances, and PaintRun gets the non-empty run it needs.
    const std::size_t length = DrawnRunLength(text.substr(next, row_room));
    PaintRun(text.substr(next, length), label);
    next += length;
  }
}

void Screen::PutLine(std::string_view text) {
  PutText(text);
  NewLine();
}

std::size_t Screen::DrawnRunLength(std::string_view text) {
  // Eight characters at a time while none is below 32, where all control
  // codes lie. The test is non-zero exactly when one of the eight bytes is
  // below 32: taking 32 from such a byte sets its clear top bit.
  constexpr std::uint64_t kEachByte = 0x0101010101010101u;
  std::size_t length = 0;
  for (; length + 8 <= text.size(); length += 8) {
    std::uint64_t eight = 0;
    // The copy allows text at any alignment; the order of the bytes does not matter to the test.
    std::memcpy(&eight, text.data() + length, 8);
    if (((eight - kEachByte * 0x20) & ~eight & kEachByte * 0x80) != 0) break;
  }
  while (length < text.size() && !IsControlCode(static_cast<unsigned char>(text[length]))) ++length;
  return length;
}

bool Screen::IsControlCode(unsigned char code) {
  // Codes 7 (bell), 10 and 13 (new line), 12 (clear), 28 and 29 (cursor right, left).
  constexpr std::uint32_t kControlCodes = (1u << 7) | (1u << 10) | (1u << 12) | (1u << 13) | (1u << 28) | (1u << 29);
  return code < 32 && ((kControlCodes >> code) & 1u) != 0;
}

void Screen::WriteControlCode(unsigned char code) {
  switch (code) {
    case 7: SoundBell(); return;
    case 12: ClearScreen(); return;
    case 28: AdvanceCursor(); return;
    // Stops at column 1 instead of going back to the row above, whereas code 28 at column 80 goes
    // on to the next row.
    case 29: column_ = std::max(1, column_ - 1); return;
    // Codes 10 and 13 each make a new line, so the pair together makes two.
    default: NewLine();
  }
}

// Must run before the painting, as it compares the old characters, labels and pixels. However many
// cells are affected, one run raises each counter by at most one.
void Screen::CountErasures(std::size_t length) {
  bool row_wiped = false;
  bool figure_wiped = false;
  for (std::size_t i = 0; i < length; ++i) {
    const std::size_t cell = static_cast<std::size_t>((row_ - 1) * kColumns + column_ - 1) + i;
    const auto glyph = Glyph(characters_[cell]);
    // A cell belongs to the figure if a label wrote it or if its pixels no longer match its
    // character's glyph, as when a line crosses it.
    bool drawn_over = labels_[cell] != kNoLabel;
    for (std::size_t line = 0; line < glyph.size() && !drawn_over; ++line) {
      const auto y = static_cast<std::size_t>((row_ - 1) * kCellSize) + line;
      drawn_over = canvas_[y * kLineBytes + static_cast<std::size_t>(column_ - 1) + i] != glyph[line];
    }
    figure_wiped = figure_wiped || drawn_over;
    row_wiped = row_wiped || (labels_[cell] == kNoLabel && characters_[cell] != kBlank);
  }
  if (row_wiped) ++row_erasures_[static_cast<std::size_t>(row_ - 1)];
  if (figure_wiped) ++figure_erasures_;
}

void Screen::PaintRun(std::string_view run, std::uint8_t label) {
  const std::size_t first = static_cast<std::size_t>(row_ - 1) * kRowBytes + static_cast<std::size_t>(column_ - 1);
  const std::size_t length = run.size();
  // All alike (a blank line) when each character equals the one before it.
  if (std::equal(run.begin() + 1, run.end(), run.begin())) {
    // Only a run made wholly of unlabelled blanks counts as a wipe; blanks among other characters
    // do not.
    if (run[0] == static_cast<char>(kBlank) && label == kNoLabel) CountErasures(length);
    const auto glyph = Glyph(static_cast<unsigned char>(run[0]));
    for (std::size_t line = 0; line < glyph.size(); ++line) {
      std::fill_n(canvas_.begin() + static_cast<std::ptrdiff_t>(first + line * kLineBytes), length, glyph[line]);
    }
  } else {
    for (std::size_t i = 0; i < length; ++i) {
      const auto glyph = Glyph(static_cast<unsigned char>(run[i]));
      for (std::size_t line = 0; line < glyph.size(); ++line) canvas_[first + line * kLineBytes + i] = glyph[line];
    }
  }
  const auto cell = static_cast<std::ptrdiff_t>((row_ - 1) * kColumns + column_ - 1);
  std::copy_n(run.begin(), length, characters_.begin() + cell);
  std::fill_n(labels_.begin() + cell, length, label);
  // Stops on the last cell painted and lets AdvanceCursor take the final step, so that a run
  // ending in column 80 wraps. Ten characters from column 71 give column 80, then column 1 of the
  // next row.
  column_ += static_cast<int>(length) - 1;
  AdvanceCursor();
}

void Screen::AdvanceCursor() {
  if (column_ < kColumns) {
    ++column_;
  } else {
    NewLine();
  }
}

// From row 25 the cursor also ends on row 24, after a scroll that leaves the text of row 25 in
// place.
void Screen::NewLine() {
  column_ = 1;
  if (row_ >= kLastScrollingRow) {
    ScrollUp();
    row_ = kLastScrollingRow;
  } else {
    ++row_;
  }
}

// Moves rows 2 to 24 up by one and blanks row 24, in canvas, characters and labels alike; the
// three must move together or the cells would no longer describe their pixels. Copying forwards
// suits the overlap, since the destination lies before the source.
void Screen::ScrollUp() {
  constexpr std::size_t kScrollBytes = kRowBytes * (kLastScrollingRow - 1);
  std::copy_n(canvas_.begin() + kRowBytes, kScrollBytes, canvas_.begin());
  std::fill_n(canvas_.begin() + kScrollBytes, kRowBytes, 0);
  constexpr std::size_t kScrollCells = kColumns * (kLastScrollingRow - 1);
  std::copy_n(characters_.begin() + kColumns, kScrollCells, characters_.begin());
  std::fill_n(characters_.begin() + kScrollCells, kColumns, kBlank);
  std::copy_n(labels_.begin() + kColumns, kScrollCells, labels_.begin());
  std::fill_n(labels_.begin() + kScrollCells, kColumns, kNoLabel);
  // Every scrolled row shows what another showed: each is drawn anew.
  EraseAllRows();
}

void Screen::SetPixel(int x, int y) {
  // Circles may reach past the edges; their outside pixels are dropped here, before a negative
  // coordinate can become an index.
  if (x < 0 || x >= kWidth || y < 0 || y >= kHeight) return;
  canvas_[static_cast<std::size_t>(y) * kLineBytes + static_cast<std::size_t>(x / 8)] |=
      static_cast<std::uint8_t>(0x80u >> (x % 8));
}

void Screen::LightLevelLine(int y, int left, int right) {
  const auto line = canvas_.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * kLineBytes);
  const int first = left / 8;
  const int last = right / 8;
  // The masks keep the pixels from `left` rightwards and up to `right`. For 3 to 12 they are 0x1F
  // in byte 0 and 0xF8 in byte 1; for 2 to 5, within one byte, 0x3F and 0xFC combine to 0x3C.
  const auto first_bits = static_cast<std::uint8_t>(0xFFu >> (left % 8));
  const auto last_bits = static_cast<std::uint8_t>(0xFFu << (7 - right % 8));
  if (first == last) {
    line[first] |= static_cast<std::uint8_t>(first_bits & last_bits);
    return;
  }
  line[first] |= first_bits;
  std::fill(line + first + 1, line + last, std::uint8_t{0xFF});
  line[last] |= last_bits;
}

void Screen::LightUprightLine(int x, int top, int bottom) {
  const auto bit = static_cast<std::uint8_t>(0x80u >> (x % 8));
  const auto byte = static_cast<std::size_t>(x / 8);
  for (int y = top; y <= bottom; ++y) canvas_[static_cast<std::size_t>(y) * kLineBytes + byte] |= bit;
}

// Does no range check, so x and y must lie inside the canvas. Pixel x = 10 is in column 2, under
// mask 0x20.
bool Screen::PixelLit(int x, int y) const { return (CellPixels(y, x / 8 + 1) & (0x80u >> (x % 8))) != 0; }

void Screen::DrawLine(int x1, int y1, int x2, int y2) {
  // Each coordinate is clamped separately, so a line that leaves the canvas may change its slope
  // instead of being cut at the edge.
  x1 = std::clamp(x1, 0, kWidth - 1);
  x2 = std::clamp(x2, 0, kWidth - 1);
  y1 = std::clamp(y1, 0, kHeight - 1);
  y2 = std::clamp(y2, 0, kHeight - 1);
  // Grid lines are level or upright: their pixels are lit a byte at a time.
  if (y1 == y2) {
    LightLevelLine(y1, std::min(x1, x2), std::max(x1, x2));
    return;
  }
  if (x1 == x2) {
    LightUprightLine(x1, std::min(y1, y2), std::max(y1, y2));
    return;
  }
  const int dx = std::abs(x2 - x1);
  const int dy = std::abs(y2 - y1);
  const int step_x = x2 >= x1 ? 1 : -1;
  const int step_y = y2 >= y1 ? 1 : -1;
  // Walk the longer axis one pixel at a time; the error term starts at half
  // of its extent, so the steps of the shorter axis fall in the middle.
  const bool along_x = dx >= dy;
  const int longer = along_x ? dx : dy;
  const int shorter = along_x ? dy : dx;
  int error = longer / 2;
  int x = x1;
  int y = y1;
  for (int i = 0; i <= longer; ++i) {
    SetPixel(x, y);
    error -= shorter;
    if (error < 0) {
      error += longer;
      if (along_x) {
        y += step_y;
      } else {
        x += step_x;
      }
    }
    if (along_x) {
      x += step_x;
    } else {
      y += step_y;
    }
  }
}

void Screen::DrawCircle(int x, int y, int radius) {
  // Midpoint ellipse: the first region steps along x while the outline is
  // flatter than 45 degrees, the second steps along y.
  const long long rx = std::abs(radius);
  // Radius 60 gives 25 lines. Radius 1 rounds to 0, which is drawn below as a level line.
  const long long ry = std::llround(static_cast<double>(rx) / kPixelAspect);
  auto plot4 = [&](long long px, long long py) {
    const int dx = static_cast<int>(px);
    const int dy = static_cast<int>(py);
    SetPixel(x + dx, y + dy);
    SetPixel(x - dx, y + dy);
    SetPixel(x + dx, y - dy);
    SetPixel(x - dx, y - dy);
  };
  if (ry == 0) {
    DrawLine(x - static_cast<int>(rx), y, x + static_cast<int>(rx), y);
    return;
  }
  const long long rx2 = rx * rx;
  const long long ry2 = ry * ry;
  long long px = 0;
  long long py = ry;
  // Decision values scaled by 4 to stay in whole numbers.
  long long decision = 4 * ry2 - 4 * rx2 * ry + rx2;
  // Compares the two parts of the outline's gradient; the region ends once the y part is the
  // smaller.
  while (ry2 * px <= rx2 * py) {
    plot4(px, py);
    // A negative value puts the midpoint inside the ellipse, so py stays; otherwise the outline
    // has dropped a line.
    if (decision < 0) {
      decision += 4 * ry2 * (2 * px + 3);
    } else {
      decision += 4 * ry2 * (2 * px + 3) - 8 * rx2 * (py - 1);
      --py;
    }
    ++px;
  }
  // The second region tests a different midpoint, half a pixel across and one line down, so its
  // value is worked out afresh from the px and py reached.
  decision = ry2 * (2 * px + 1) * (2 * px + 1) + 4 * rx2 * (py - 1) * (py - 1) - 4 * rx2 * ry2;
  while (py >= 0) {
    plot4(px, py);
    if (decision > 0) {
      decision += 4 * rx2 * (3 - 2 * py);
    } else {
      decision += 8 * ry2 * (px + 1) + 4 * rx2 * (3 - 2 * py);
      ++px;
    }
    --py;
  }
}

// Calls the function without testing it, so the one given to the constructor must not be empty.
void Screen::SoundBell() { ring_bell_(); }

}  // namespace tessalum
