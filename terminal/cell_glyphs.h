// What the terminal can show of the cell symbols of the screen (the rule of
// console/cell_view.h) while keeping every cell one column wide. Where it
// cannot show a symbol faithfully, a plain look-alike takes its place.
#pragma once

namespace tessalum {

struct TerminalCharset {
  // UTF-8 is spoken; otherwise only ASCII is shown.
  bool unicode = true;
  // Characters of ambiguous East Asian width take one column (they take two
  // in some terminals set up for East Asian text).
  bool ambiguous_narrow = true;
  // The font has the braille patterns (the Linux console's has not).
  bool braille = true;
};

// The character to put in a cell whose symbol is `symbol`: the symbol itself
// where the terminal shows it in one column, otherwise an ASCII look-alike.
char32_t ShownSymbol(char32_t symbol, const TerminalCharset& charset);

// A plain character for a braille pattern: '|', '-', '/' or '\\' where the
// dots make such a line, '+' where lines cross, '.' for a lone dot and '#'
// for a cell nearly full.
char PlainFigure(char32_t braille);

// The ASCII stand-in of a code page 437 character: the letter without its
// accent, a line or block drawn in ASCII, or '?' for a symbol, which no
// ASCII character could show without reading as another one.
char PlainCharacter(unsigned char code);

}  // namespace tessalum
