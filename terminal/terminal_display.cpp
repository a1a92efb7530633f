/*
 * Draws the screen's characters, or the size notice, in the curses standard window and has curses
 * send the result. ShowScreen compares each symbol with the one remembered in shown_ and writes
 * those that differ. That memory counts only while known_ is set: ShowNotice overwrites the window
 * and so clears the flag, and the next ShowScreen starts from an erased window.
 */
#include "terminal/terminal_display.h"

#include <curses.h>

#include <string>

#include "console/cell_view.h"
#include "terminal/row_layout.h"
#include "terminal/size_notice.h"

namespace tessalum {

namespace {

constexpr short kWhiteOnBlack = 1;

}  // namespace

TerminalDisplay::TerminalDisplay(const TerminalCharset& charset) : charset_(charset) {
  // If any of these steps fails, colour_pair_ stays 0, the default pair of curses.
  if (has_colors() && start_color() == OK && init_pair(kWhiteOnBlack, COLOR_WHITE, COLOR_BLACK) == OK) {
    colour_pair_ = kWhiteOnBlack;
  }
  // The background of cleared cells, the terminal beyond the grid included.
  cchar_t blank;
  const wchar_t space[] = {L' ', L'\0'};
  setcchar(&blank, space, A_NORMAL, colour_pair_, nullptr);
  wbkgrndset(stdscr, &blank);
}

void TerminalDisplay::PutCell(int row, int column, char32_t symbol) {
  cchar_t cell;
  const wchar_t text[] = {static_cast<wchar_t>(symbol), L'\0'};
  setcchar(&cell, text, A_NORMAL, colour_pair_, nullptr);
  // Unlike wadd_wch, this does not move the cursor, so the bottom right cell
  // is written like any other.
  mvwadd_wchnstr(stdscr, row - 1, column - 1, &cell, 1);
}

void TerminalDisplay::ShowScreen(const Screen& screen, int left_out) {
  if (!known_ || left_out != left_out_) {
    werase(stdscr);
    // The null character marks a cell as not yet written, so blanks differ from it and are written
    // too.
    shown_.fill(U'\0');
    known_ = true;
    left_out_ = left_out;
  }
  for (int row = 1; row <= Screen::kRows; ++row) {
    if (row == left_out) continue;
    const int terminal_row = TerminalRow(row, left_out);
    for (int column = 1; column <= Screen::kColumns; ++column) {
      const char32_t symbol = ShownSymbol(CellSymbol(screen, row, column), charset_);
      // The index follows the terminal row: with row 23 left out, screen row 24 uses the entries
      // of terminal row 23. This is why a change of left_out must reset shown_.
      char32_t& shown = shown_[static_cast<std::size_t>((terminal_row - 1) * Screen::kColumns + column - 1)];
      if (symbol == shown) continue;
      PutCell(terminal_row, column, symbol);
      shown = symbol;
    }
  }
  wnoutrefresh(stdscr);
  doupdate();
}

void TerminalDisplay::ShowNotice(int rows, int columns) {
  known_ = false;
  werase(stdscr);
  int row = 0;
  for (const std::string& line : SizeNotice(rows, columns)) mvwaddnstr(stdscr, row++, 0, line.c_str(), columns);
  wnoutrefresh(stdscr);
  doupdate();
}

}  // namespace tessalum
