// Files written whole or not at all, whatever ends the write: a regular file
// is written beside its name and renamed into place once complete.
#pragma once

#include <filesystem>
#include <string>

namespace tessalum {

// What an output may be besides a regular file or a new name.
enum class OutputTarget {
  // Nothing else: a symbolic link, a FIFO or a device is refused (the authors'
  // tool, whose outputs are lesson files).
  kRegularOnly,
  // A symbolic link is written through, the file it names replaced in that
  // file's folder; a FIFO or a device is written as it stands, since renaming
  // a file over it would replace the node and the reader would get nothing.
  kAnyFile,
};

// A new file beside `target`, named TARGET.tmpPID, that is removed unless it
// is renamed onto `target`: when the object goes away, and when SIGINT,
// SIGTERM, SIGHUP or SIGQUIT end the program meanwhile. One exists at a time.
class TemporaryBeside {
 public:
  explicit TemporaryBeside(const std::filesystem::path& target);
  ~TemporaryBeside();
  TemporaryBeside(const TemporaryBeside&) = delete;
  TemporaryBeside& operator=(const TemporaryBeside&) = delete;

  // False with `error` set when the file could not be created.
  bool Created(std::string& error) const;
  // Gives the file `mode`'s permission bits (those of the file it replaces).
  void SetPermissions(unsigned mode);
  // Writes all of `bytes`, checking every write.
  bool Write(const std::string& bytes, std::string& error);
  // Flushes the file to the disk, closes it and renames it onto the target;
  // on failure it is removed.
  bool Commit(std::string& error);

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path target_;
  std::filesystem::path path_;
  int fd_ = -1;
  int create_errno_ = 0;
};

// Writes `bytes` to `path` as `target` allows. A regular file or a new name
// is either untouched or complete; a FIFO or a device gets the bytes in
// order, each write checked. On failure returns false with `error` set
// ("cannot write PATH: reason", or "will not replace PATH: ..."), and leaves
// no temporary file.
bool WriteFileWhole(const std::filesystem::path& path, const std::string& bytes, OutputTarget target,
                    std::string& error);

}  // namespace tessalum
