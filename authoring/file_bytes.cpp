/*
 * Looks at what a path leads to before opening it, so that a folder or a device is refused with a
 * plain reason. ReadFileBytes goes through the same check, then takes in the whole content as
 * binary.
 */
#include "authoring/file_bytes.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <iterator>

namespace tessalum::authoring {

std::optional<std::string> ReadFileBytes(const std::filesystem::path& path, std::string& why) {
  std::optional<std::ifstream> in = OpenRegularFile(path, why);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(*in)), std::istreambuf_iterator<char>());
  if (!in->bad()) return bytes;
  why = std::strerror(EIO);
  return std::nullopt;
}

std::optional<std::ifstream> OpenRegularFile(const std::filesystem::path& path, std::string& why) {
  struct stat status {};
  // stat follows symbolic links, so a link to a regular file is accepted.
  if (::stat(path.c_str(), &status) != 0) {
    why = errno == ELOOP ? "it is a loop of symbolic links" : std::strerror(errno);
    return std::nullopt;
  }
  if (!S_ISREG(status.st_mode)) {
    why = S_ISDIR(status.st_mode) ? "it is a folder, not a regular file" : "it is not a regular file";
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (in) return in;
  why = std::strerror(errno);
  return std::nullopt;
}

bool SameFile(const std::filesystem::path& path, const std::filesystem::path& other) {
  struct stat first {};
  struct stat second {};
  // Both paths must exist: if either lookup fails, as for an output not yet created, the answer is
  // false.
  return ::stat(path.c_str(), &first) == 0 && ::stat(other.c_str(), &second) == 0 && first.st_dev == second.st_dev &&
         first.st_ino == second.st_ino;
}

}  // namespace tessalum::authoring
