// Whole files as bytes, and writing one so that it is either complete or
// not there at all, whatever ends the write.
#pragma once

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace tessalum::authoring {

// The bytes of the file, or nullopt when it cannot be read.
std::optional<std::string> ReadFileBytes(const std::filesystem::path& path);

// The file opened for reading, or nullopt when it is not a regular file or
// cannot be opened.
std::optional<std::ifstream> OpenRegularFile(const std::filesystem::path& path);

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
  // Writes all of `bytes`, checking every write.
  bool Write(const std::string& bytes, std::string& error);
  // Closes the file and renames it onto the target; on failure it is removed.
  bool Commit(std::string& error);

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path target_;
  std::filesystem::path path_;
  int fd_ = -1;
  int create_errno_ = 0;
};

// True when `path` names nothing yet or a regular file (not through a
// symbolic link): the only things a new file may replace.
bool MayReplace(const std::filesystem::path& path, std::string& error);

// Writes `bytes` to a temporary file beside `path` and renames it into place,
// so that `path` is either untouched or complete. Refuses a `path` that is
// anything but a regular file or a new name. On failure returns false with
// `error` set, and leaves no temporary file.
bool WriteFileWhole(const std::filesystem::path& path, const std::string& bytes, std::string& error);

}  // namespace tessalum::authoring
