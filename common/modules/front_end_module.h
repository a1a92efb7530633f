// The front-ends that are shared modules (the terminal, the window), which
// `tessalum` opens only on a run that plays there, so that the libraries they
// bring are loaded on no other run. This is the whole boundary between the
// program and a module: one C object, looked up by name, with the version of
// this boundary it was built for, which the program checks before it calls
// anything, so that a module left from another build is refused with a
// reason instead of being run.
#pragma once

#include <cstddef>

namespace tessalum {

// Raised whenever FrontEndModule or FrontEndRequest changes in form or meaning.
inline constexpr int kFrontEndModuleVersion = 2;
// What `run` returns when the front-end could not start, before anything was shown.
inline constexpr int kFrontEndNotStarted = -1;

struct FrontEndRequest {
  int pixels = 0;                  // a PixelChoice as its number; only the terminal reads it
  const char* progress = nullptr;  // the --progress file, or null for none
  const char* results = nullptr;   // the --results file, or null for none
  const char* name = nullptr;      // the --name given, or null for none
  // Where a run returning kFrontEndNotStarted says why, as one clause, cut to
  // fit and ended by a NUL.
  char* reason = nullptr;
  std::size_t reason_size = 0;
};

extern "C" {

struct FrontEndModule {
  int version;  // kFrontEndModuleVersion as the module was built
  // Runs the whole program there, from the current directory, and returns its
  // exit status, or kFrontEndNotStarted. Throws nothing.
  int (*run)(const FrontEndRequest* request);
};
}

// The name of the FrontEndModule in every module, and the modules' files.
inline constexpr const char* kFrontEndModuleSymbol = "TessalumFrontEndModule";
inline constexpr const char* kTerminalModuleFile = "tessalum-terminal.so";
inline constexpr const char* kWindowModuleFile = "tessalum-window.so";

}  // namespace tessalum
