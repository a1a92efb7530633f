// What a screen reader is given of the screen, shared by the text front-end's
// lines and the browser's live region: at each wait for a key only what
// changed, so that a new page is read whole, a verdict as its one line and
// the key hints only when they change. A figure's labels stand on the rows of
// the page's text, so they are read apart, after it, as the screen model
// knows them; rows that only decorate are not read at all.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/screen.h"

namespace tessalum {

inline constexpr std::string_view kKeyRefusedNotice = "That key is not used here.\n";

class ScreenReadOut {
 public:
  // The lines to read at this wait, each ending in '\n': the body text of
  // each row from 1 to 25 that differs from that row's body text at the last
  // call or was wiped and drawn again since (as a new page or question draws
  // every row), unless it is blank or decoration; then, when the figure
  // changed or was drawn again and something of it shows, "[figure]", the
  // figure's description when the screen holds one, and each label's text, in the order of their first cells. A row's
  // body text is its text as the headless dump shows it, with the cells of figure pixels and of labels taken as blanks,
  // without trailing blanks. Decoration is a row of nothing but blanks,
  // asterisks and box-drawing characters (U+2500 to U+257F).
  // When nothing changed since a key was refused (see KeyRefused), the
  // line is the notice kKeyRefusedNotice instead, once until the screen
  // changes: one refused key or ten at a prompt are told once.
  std::string Next(const Screen& screen);
  // The key typed since the last call was refused, which only a bell says.
  void KeyRefused() { key_refused_ = true; }

  // All that the screen of the last call shows, read as the first call would
  // read it: for a student who asks to hear the screen again.
  std::string Whole() const;

 private:
  std::array<std::u32string, Screen::kRows> rows_;  // each row's body text
  std::array<std::uint32_t, Screen::kRows> row_erasures_{};
  std::uint32_t figure_erasures_ = 0;
  // The symbol of each cell of the figure or a label, otherwise 0.
  std::array<char32_t, Screen::kRows * Screen::kColumns> figure_{};
  std::string figure_lines_;  // "[figure]" and the labels, or empty
  bool key_refused_ = false;
  bool refusal_told_ = false;  // since the screen last changed
};

}  // namespace tessalum
