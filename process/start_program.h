// Starting another program in place of this one, shared by every front-end.
#pragma once

#include <filesystem>
#include <functional>

namespace tessalum {

// Replaces this process with the executable at `program`: never through a
// shell and never searched for on PATH. `before_exec` runs once `program` is
// known to be a regular file that may be executed, just before the exec, so
// that the front-end can hand the display back. Returns only when the program
// could not be started; `before_exec` has then run if the exec itself failed.
void ReplaceProcess(const std::filesystem::path& program, const std::function<void()>& before_exec);

}  // namespace tessalum
