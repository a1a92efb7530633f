// Reading the authors' input files, each a regular file, whole or a record
// at a time.
#pragma once

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace tessalum::authoring {

// The bytes of the file, or nullopt with `why` set when it cannot be read.
std::optional<std::string> ReadFileBytes(const std::filesystem::path& path, std::string& why);

// The file opened for reading, or nullopt with `why` set (such as "it is a
// folder, not a regular file") when it is not a regular file or cannot be
// opened.
std::optional<std::ifstream> OpenRegularFile(const std::filesystem::path& path, std::string& why);

// True when `path` names the very file `other` names (the same device and
// inode), through whatever links: writing one would replace the other.
bool SameFile(const std::filesystem::path& path, const std::filesystem::path& other);

}  // namespace tessalum::authoring
