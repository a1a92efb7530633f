#include "process/file_lookup.h"

#include <dirent.h>
#include <sys/stat.h>

#include <memory>
#include <optional>
#include <string>

namespace tessalum {

namespace {

std::string LowerCase(std::string name) {
  for (char& c : name) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return name;
}

struct FolderCloser {
  void operator()(DIR* folder) const { ::closedir(folder); }
};

}  // namespace

// The folder is read with readdir(): the library's directory iterator ends
// the program when memory runs out while it is opened.
std::filesystem::path FindIgnoringCase(const std::filesystem::path& path) {
  struct stat status {};
  if (::lstat(path.c_str(), &status) == 0) return path;
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
  const std::unique_ptr<DIR, FolderCloser> entries(::opendir(folder.c_str()));
  if (!entries) return path;
  const std::string wanted = LowerCase(path.filename().string());
  std::optional<std::string> found;
  while (const dirent* entry = ::readdir(entries.get())) {
    if (LowerCase(entry->d_name) != wanted) continue;
    if (found) return path;
    found = entry->d_name;
  }
  return found ? folder / *found : path;
}

}  // namespace tessalum
