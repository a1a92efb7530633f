// The screen model: a 640 by 200 two-colour canvas with an 80 by 25 grid of
// 8 by 8 character cells over it, the display cursor, and the character last
// written in each cell (text front-ends show text as text from it) with the
// figure label, if any, that wrote it (a read-out reads labels apart).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace tessalum {

class Screen {
 public:
  static constexpr int kWidth = 640;
  static constexpr int kHeight = 200;
  static constexpr int kRows = 25;
  static constexpr int kColumns = 80;
  static constexpr int kCellSize = 8;
  // The display shows a pixel this many times as tall as it is wide (a 4:3
  // picture of 640 by 200): a circle looks round with a vertical radius of
  // 5/12 of its radius across.
  static constexpr double kPixelAspect = 12.0 / 5.0;
  // Rows 1 to 24 scroll; row 25 never moves.
  static constexpr int kLastScrollingRow = 24;
  // The mark of a cell written by no figure label; labels are numbered from 1
  // by their writer, so that two labels side by side are told apart.
  static constexpr std::uint8_t kNoLabel = 0;

  // `ring_bell` sounds the bell that code 7 rings; by default it is silent.
  explicit Screen(std::function<void()> ring_bell = [] {});

  // Every pixel to the background, every cell blank, the cursor to row 1, column 1.
  void ClearScreen();
  // Rows 1-25, columns 1-80; any other position ends the run as a fatal fault.
  void SetCursor(int row, int column);
  // Writes from the display cursor, each character painting its whole cell.
  // Codes 7 (bell), 10 and 13 (new line), 12 (clear), 28 and 29 (cursor right,
  // left) act instead of being drawn. The cells written are marked as written
  // by `label` (kNoLabel for body text).
  void PutText(std::string_view text, std::uint8_t label = kNoLabel);
  // PutText, then a new line; a new line on row 24 or 25 scrolls rows 1-24.
  void PutLine(std::string_view text);
  // End points are first brought into the canvas one by one.
  void DrawLine(int x1, int y1, int x2, int y2);
  // An ellipse of horizontal radius `radius` and vertical radius 5/12 of it,
  // which looks round on the 4:3 display the canvas was made for.
  void DrawCircle(int x, int y, int radius);
  void SoundBell();

  // True for the codes that PutText acts on instead of drawing them.
  static bool IsControlCode(unsigned char code);

  int cursor_row() const { return row_; }
  int cursor_column() const { return column_; }
  bool PixelLit(int x, int y) const;
  // The eight pixels of one cell on canvas line y, bit 7 the leftmost;
  // `column` is 1-80.
  std::uint8_t CellPixels(int y, int column) const {
    return canvas_[static_cast<std::size_t>(y * kColumns + column - 1)];
  }
  unsigned char CharacterAt(int row, int column) const {
    return characters_[static_cast<std::size_t>((row - 1) * kColumns + column - 1)];
  }
  // The label that wrote the character of the cell, or kNoLabel.
  std::uint8_t LabelAt(int row, int column) const {
    return labels_[static_cast<std::size_t>((row - 1) * kColumns + column - 1)];
  }
  // How many times a row's text was wiped (blank body text written over its
  // characters, the screen cleared, the rows scrolled), and how many times the
  // figure was (blanks over its pixels or labels): a read-out tells by them a
  // row drawn again, as each new page draws its rows, from one left as it stood.
  std::uint32_t RowErasures(int row) const { return row_erasures_[static_cast<std::size_t>(row - 1)]; }
  std::uint32_t FigureErasures() const { return figure_erasures_; }
  // What the figure shows, in words, as its lesson describes it; empty when
  // it has no description. Clearing the screen forgets it.
  void DescribeFigure(std::string description) { figure_description_ = std::move(description); }
  const std::string& FigureDescription() const { return figure_description_; }

 private:
  // How many characters from the start of `text` are drawn rather than acted on.
  static std::size_t DrawnRunLength(std::string_view text);
  void WriteControlCode(unsigned char code);
  // Paints characters from the display cursor to at most the end of its row.
  void PaintRun(std::string_view run, std::uint8_t label);
  // Counts the wipes that blanks from the display cursor, `length` cells of
  // body text, make before they are painted.
  void CountErasures(std::size_t length);
  void EraseAllRows();
  void AdvanceCursor();
  void NewLine();
  void ScrollUp();
  void SetPixel(int x, int y);
  // Lights pixels `left` to `right` of canvas line y, all inside the canvas.
  void LightLevelLine(int y, int left, int right);
  // Lights pixel column x from line `top` to line `bottom`, all inside the canvas.
  void LightUprightLine(int x, int top, int bottom);

  std::function<void()> ring_bell_;
  std::array<std::uint8_t, kHeight * kColumns> canvas_{};
  std::array<unsigned char, kRows * kColumns> characters_{};
  std::array<std::uint8_t, kRows * kColumns> labels_{};
  std::array<std::uint32_t, kRows> row_erasures_{};
  std::uint32_t figure_erasures_ = 0;
  std::string figure_description_;
  int row_ = 1;
  int column_ = 1;
};

}  // namespace tessalum
