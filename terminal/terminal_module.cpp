#include "terminal/terminal_module.h"

#include <cstdio>
#include <exception>

#include "terminal/terminal_run.h"

extern "C" __attribute__((visibility("default"))) int TessalumRunTerminal(int pixels) {
  // No exception may cross into the program that opened the module.
  try {
    return tessalum::RunTerminal(static_cast<tessalum::PixelChoice>(pixels));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "tessalum: %s\n", error.what());
    return 1;
  }
}
