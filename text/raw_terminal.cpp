/*
 * Switches standard input between the settings found at the start and a raw variant derived from
 * them.
 */
#include "text/raw_terminal.h"

#include <unistd.h>

namespace tessalum {

std::optional<RawTerminal> RawTerminal::OfStandardInput() {
  termios found{};
  if (!::isatty(STDIN_FILENO) || ::tcgetattr(STDIN_FILENO, &found) != 0) return std::nullopt;
  return RawTerminal(found);
}

void RawTerminal::Enter() const {
  // Starting from found_ each time makes repeated calls harmless.
  termios raw = found_;
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
  raw.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR);
  // A read blocks until one byte arrives, with no timeout.
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  ::tcsetattr(STDIN_FILENO, TCSADRAIN, &raw);
}

void RawTerminal::Restore() const { ::tcsetattr(STDIN_FILENO, TCSADRAIN, &found_); }

}  // namespace tessalum
