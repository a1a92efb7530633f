// Starting the course's main program in place of this one.
#pragma once

#include <filesystem>
#include <functional>

namespace tessalum {

// Starts `program` in this program's place. `release` runs once `program` is
// known to be startable, just before it takes over, so that the front-end can
// hand its display back. Returns only when the program could not be started,
// saying whether `release` ran. A browser, which cannot replace its process,
// passes a function of the same shape that goes to a page instead.
using StartProgramFunction =
    std::function<bool(const std::filesystem::path& program, const std::function<void()>& release)>;

// Replaces this process with the executable at `program` (or a copy of it
// named in another case, process/file_lookup.h): never through a shell and
// never searched for on PATH.
bool ReplaceProcess(const std::filesystem::path& program, const std::function<void()>& release);

}  // namespace tessalum
