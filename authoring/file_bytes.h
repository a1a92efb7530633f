// Whole files as bytes, and writing one so that a failed write leaves
// nothing behind.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace tessalum::authoring {

// The bytes of the file, or nullopt when it cannot be read.
std::optional<std::string> ReadFileBytes(const std::filesystem::path& path);

// Writes `bytes` to a temporary file beside `path` and renames it into place,
// so that `path` is either untouched or complete. On failure returns false
// with `error` set.
bool WriteFileWhole(const std::filesystem::path& path, const std::string& bytes, std::string& error);

}  // namespace tessalum::authoring
