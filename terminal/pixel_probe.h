// Finding out whether the terminal can draw pixels, by which protocol and how
// large its cells are in pixels, by asking it before the screen is drawn:
// never guessed from the terminal's name alone.
#pragma once

#include <optional>
#include <string>

#include "common/modules/pixel_choice.h"
#include "terminal/terminal_query.h"

namespace tessalum {

enum class PixelProtocol { kSixel, kKitty };

struct CellPixelSize {
  int width = 0;
  int height = 0;
  bool operator==(const CellPixelSize&) const = default;
};

struct PixelTerminal {
  PixelProtocol protocol = PixelProtocol::kSixel;
  CellPixelSize cell;
  bool operator==(const PixelTerminal&) const = default;
};

// What the terminal told of itself.
struct PixelAnswers {
  bool sixel = false;                          // a 4 among its device attributes
  bool kitty = false;                          // it took the graphics query
  std::optional<CellPixelSize> cell;           // the cell size it reported
  std::optional<CellPixelSize> text_area;      // the size of its text area it reported
  std::optional<CellPixelSize> kernel_pixels;  // the pixel size the pseudo-terminal holds
  int rows = 0;                                // the text area in cells
  int columns = 0;
};

// Takes the terminal's answers out of `input`, leaving the other input there.
void TakePixelAnswers(std::string& input, PixelAnswers& answers);

// The graphics to use, or nothing for braille: a forced protocol is used
// whatever the answers, but no protocol without a known cell size. A cell
// size past what real terminals have (64 by 128 pixels) counts as unknown.
std::optional<PixelTerminal> ChoosePixels(PixelChoice choice, const PixelAnswers& answers);

// Asks the terminal on `out_fd` and reads its answers from `in_fd` until
// `deadline`; bytes typed meanwhile are appended to `typed`, in order. The
// graphics query of the kitty protocol is sent only to a terminal that
// `kitty_named`, because others may print it.
std::optional<PixelTerminal> ProbePixels(int in_fd, int out_fd, PixelChoice choice, bool kitty_named,
                                         QueryDeadline deadline, std::string& typed);

// Whether TERM or TERM_PROGRAM names kitty.
bool KittyNamed();

}  // namespace tessalum
