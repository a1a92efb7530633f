#include "app/window_loader.h"

#include <dlfcn.h>

#include <array>
#include <filesystem>
#include <system_error>

#include "window/window_module.h"

namespace tessalum {

namespace {

// The module's place once installed comes first, then its place in the build
// tree: a program finds the one that belongs with it.
std::filesystem::path FindModule() {
  std::error_code error;
  const std::filesystem::path program_folder = std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
  const std::array places = {std::filesystem::path(TESSALUM_MODULE_FROM_INSTALLED_PROGRAM),
                             std::filesystem::path(TESSALUM_MODULE_FROM_BUILT_PROGRAM)};
  for (const std::filesystem::path& place : places) {
    const std::filesystem::path module = (program_folder / place / kWindowModuleFile).lexically_normal();
    if (std::filesystem::exists(module, error)) return module;
  }
  return (program_folder / places.front() / kWindowModuleFile).lexically_normal();
}

// The module's entry, or null with `reason` set. The module stays loaded for
// the rest of the run, since SDL may leave threads of its own behind.
WindowModuleEntry LoadEntry(std::string& reason) {
  const std::filesystem::path module = FindModule();
  void* handle = ::dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    reason = std::string("cannot load the window front-end: ") + ::dlerror();
    return nullptr;
  }
  auto entry = reinterpret_cast<WindowModuleEntry>(::dlsym(handle, kWindowModuleEntry));
  if (entry == nullptr) reason = "cannot load the window front-end: " + module.string() + " has no entry";
  return entry;
}

}  // namespace

WindowAttempt RunWindowModule() {
  WindowAttempt attempt;
  const WindowModuleEntry entry = LoadEntry(attempt.reason);
  if (entry == nullptr) return attempt;
  std::array<char, 512> reason{};
  const int status = entry(reason.data(), reason.size());
  if (status == kWindowNotOpened) {
    attempt.reason = std::string("no window can be opened: ") + reason.data();
  } else {
    attempt.status = status;
  }
  return attempt;
}

bool WindowModuleLoads() {
  std::string reason;
  return LoadEntry(reason) != nullptr;
}

}  // namespace tessalum
