#include "app/front_end_modules.h"

#include <dlfcn.h>

#include <array>
#include <filesystem>
#include <system_error>

#include "terminal/terminal_module.h"
#include "window/window_module.h"

namespace tessalum {

namespace {

// The modules' place once installed comes first, then their place in the
// build tree: a program finds the one that belongs with it.
std::filesystem::path FindModule(const char* file) {
  std::error_code error;
  const std::filesystem::path program_folder = std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
  const std::array places = {std::filesystem::path(TESSALUM_MODULE_FROM_INSTALLED_PROGRAM),
                             std::filesystem::path(TESSALUM_MODULE_FROM_BUILT_PROGRAM)};
  for (const std::filesystem::path& place : places) {
    const std::filesystem::path module = (program_folder / place / file).lexically_normal();
    if (std::filesystem::exists(module, error)) return module;
  }
  return (program_folder / places.front() / file).lexically_normal();
}

// The entry `entry_name` of module `file`, or null with `reason` set. The
// module stays loaded for the rest of the run, since its libraries may leave
// threads of their own behind.
void* LoadEntry(const char* file, const char* entry_name, const std::string& front_end, std::string& reason) {
  const std::filesystem::path module = FindModule(file);
  void* handle = ::dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    reason = "cannot load the " + front_end + " front-end: " + ::dlerror();
    return nullptr;
  }
  void* entry = ::dlsym(handle, entry_name);
  if (entry == nullptr) reason = "cannot load the " + front_end + " front-end: " + module.string() + " has no entry";
  return entry;
}

WindowModuleEntry WindowEntry(std::string& reason) {
  return reinterpret_cast<WindowModuleEntry>(LoadEntry(kWindowModuleFile, kWindowModuleEntry, "window", reason));
}

TerminalModuleEntry TerminalEntry(std::string& reason) {
  return reinterpret_cast<TerminalModuleEntry>(
      LoadEntry(kTerminalModuleFile, kTerminalModuleEntry, "terminal", reason));
}

// The --progress file as a module's entry takes it: null for none.
const char* ProgressArgument(const std::optional<std::filesystem::path>& progress) {
  return progress ? progress->c_str() : nullptr;
}

}  // namespace

FrontEndAttempt RunWindowModule(const std::optional<std::filesystem::path>& progress) {
  FrontEndAttempt attempt;
  const WindowModuleEntry entry = WindowEntry(attempt.reason);
  if (entry == nullptr) return attempt;
  std::array<char, 512> reason{};
  const int status = entry(reason.data(), reason.size(), ProgressArgument(progress));
  if (status == kWindowNotOpened) {
    attempt.reason = std::string("no window can be opened: ") + reason.data();
  } else {
    attempt.status = status;
  }
  return attempt;
}

FrontEndAttempt RunTerminalModule(PixelChoice pixels, const std::optional<std::filesystem::path>& progress) {
  FrontEndAttempt attempt;
  if (const TerminalModuleEntry entry = TerminalEntry(attempt.reason)) {
    attempt.status = entry(static_cast<int>(pixels), ProgressArgument(progress));
  }
  return attempt;
}

bool WindowModuleLoads() {
  std::string reason;
  return WindowEntry(reason) != nullptr;
}

bool TerminalModuleLoads() {
  std::string reason;
  return TerminalEntry(reason) != nullptr;
}

}  // namespace tessalum
