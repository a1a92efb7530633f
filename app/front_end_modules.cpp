/*
 * Finds a front-end's shared module on disk, loads it and runs the program through its entry. The
 * Run and Loads functions pass a module's file name to one shared path: FindModule picks the file,
 * LoadFrontEndModule opens and checks it, and RunModule fills a request and calls it. A failure at
 * any of these steps becomes a reason in words, and an exit status is set only when the module
 * really ran.
 */
#include "app/front_end_modules.h"

#include <dlfcn.h>

#include <array>
#include <filesystem>
#include <string>
#include <system_error>

#include "common/modules/front_end_module.h"

namespace tessalum {

namespace {

// The modules' place once installed comes first, then their place in the
// build tree: a program finds the one that belongs with it.
std::filesystem::path FindModule(const char* file) {
  std::error_code error;
  // The link leads to the running executable, so the search does not depend on the current folder,
  // which `--dir` may have changed.
  const std::filesystem::path program_folder = std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
  const std::array places = {std::filesystem::path(TESSALUM_MODULE_FROM_INSTALLED_PROGRAM),
                             std::filesystem::path(TESSALUM_MODULE_FROM_BUILT_PROGRAM)};
  for (const std::filesystem::path& place : places) {
    // The path is tidied as text only: with a place of `../lib`, /opt/t/bin/../lib/m.so becomes
    // /opt/t/lib/m.so.
    const std::filesystem::path module = (program_folder / place / file).lexically_normal();
    if (std::filesystem::exists(module, error)) return module;
  }
  // With no module in either place, the installed one is returned, so that loading it fails and
  // yields the reason.
  return (program_folder / places.front() / file).lexically_normal();
}

}  // namespace

const FrontEndModule* LoadFrontEndModule(const std::filesystem::path& module, const std::string& front_end,
                                         std::string& reason) {
  // RTLD_NOW below resolves the module's functions at once, so a missing one is reported here
  // instead of ending a run halfway.
  const std::string failure = "cannot load the " + front_end + " front-end: ";
  // The module stays loaded for the rest of the run, since its libraries may
  // leave threads of their own behind.
  void* handle = ::dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    reason = failure + ::dlerror();
    return nullptr;
  }
  // The symbol is a data object, not a function, so its address is used directly as the entry.
  const auto* entry = static_cast<const FrontEndModule*>(::dlsym(handle, kFrontEndModuleSymbol));
  if (entry == nullptr) {
    reason = failure + module.string() + " has no entry";
    return nullptr;
  }
  // The version is tested before the entry is handed out, because callers then use its other
  // members.
  if (entry->version != kFrontEndModuleVersion) {
    reason = failure + module.string() + " is of version " + std::to_string(entry->version) +
             ", and this program needs version " + std::to_string(kFrontEndModuleVersion);
    return nullptr;
  }
  return entry;
}

namespace {

FrontEndAttempt RunModule(const char* file, const std::string& front_end, PixelChoice pixels,
                          const std::optional<std::filesystem::path>& progress,
                          const std::optional<ResultsRequest>& results) {
  FrontEndAttempt attempt;
  const FrontEndModule* module = LoadFrontEndModule(FindModule(file), front_end, attempt.reason);
  if (module == nullptr) return attempt;
  // Zero-filled, so it reads as an empty string if the module writes no reason.
  std::array<char, 512> reason{};
  FrontEndRequest request;
  request.pixels = static_cast<int>(pixels);
  // The request borrows these pointers from the arguments, which outlive the call to run. Null
  // means that the option was not given.
  request.progress = progress ? progress->c_str() : nullptr;
  request.results = results ? results->file.c_str() : nullptr;
  request.name = results ? results->name.c_str() : nullptr;
  request.reason = reason.data();
  request.reason_size = reason.size();
  const int status = module->run(&request);
  // This one value means that no run took place; every other value is the run's exit status.
  if (status == kFrontEndNotStarted) {
    attempt.reason = reason.data();
  } else {
    attempt.status = status;
  }
  return attempt;
}

// This really loads the module, and it stays loaded afterwards.
bool ModuleLoads(const char* file, const std::string& front_end) {
  std::string reason;
  return LoadFrontEndModule(FindModule(file), front_end, reason) != nullptr;
}

}  // namespace

FrontEndAttempt RunWindowModule(const std::optional<std::filesystem::path>& progress,
                                const std::optional<ResultsRequest>& results) {
  return RunModule(kWindowModuleFile, "window", PixelChoice::kAuto, progress, results);
}

FrontEndAttempt RunTerminalModule(PixelChoice pixels, const std::optional<std::filesystem::path>& progress,
                                  const std::optional<ResultsRequest>& results) {
  return RunModule(kTerminalModuleFile, "terminal", pixels, progress, results);
}

bool WindowModuleLoads() { return ModuleLoads(kWindowModuleFile, "window"); }

bool TerminalModuleLoads() { return ModuleLoads(kTerminalModuleFile, "terminal"); }

}  // namespace tessalum
