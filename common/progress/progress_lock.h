// One running player to a --progress FILE. Two players that kept one file
// would each replace the other's place at every key, silently; the second
// is refused at its start instead. The lock is an advisory lock (flock) on
// FILE.lock beside FILE, an empty file that stays there: the kernel lets go
// of the lock when the player ends in any way, or hands off to the main
// program, so a player killed never leaves FILE held.
#pragma once

#include <filesystem>
#include <string>

namespace tessalum {

class ProgressLock {
 public:
  ProgressLock() = default;
  ~ProgressLock();
  ProgressLock(const ProgressLock&) = delete;
  ProgressLock& operator=(const ProgressLock&) = delete;

  // Takes FILE for this process: empty when it is taken, otherwise why not
  // (another player holds it, or FILE.lock cannot be made). Once taken, the
  // temporary files that a player killed while writing FILE left beside it
  // (FILE.tmpPID, of a process gone) are removed.
  std::string Take(const std::filesystem::path& file);

 private:
  int fd_ = -1;
};

}  // namespace tessalum
