// The terminal of standard input set to hand over each key as it is typed:
// no waiting for Enter, no echo, Enter read as CR. Ctrl-C, Ctrl-\ and Ctrl-Z
// still raise their signals, and what is written is shown as before.
#pragma once

#include <termios.h>

#include <optional>

namespace tessalum {

class RawTerminal {
 public:
  // Notes the settings of standard input's terminal, to give them back;
  // nothing when standard input is not a terminal.
  static std::optional<RawTerminal> OfStandardInput();

  // Keys as they are typed; again after the settings were given back or
  // changed by another program.
  void Enter() const;
  // The settings as they were found.
  void Restore() const;

 private:
  explicit RawTerminal(const termios& found) : found_(found) {}

  termios found_;
};

}  // namespace tessalum
