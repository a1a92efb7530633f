// Finding the course's files on disks that were copied carelessly: archive
// tools and some disk copies leave names in lower case (`baa` for `BAA`).
#pragma once

#include <filesystem>

namespace tessalum {

// `path` itself when something has that exact name; otherwise the one entry
// of the same folder whose name differs from it only in the case of letters
// A to Z. When none or several do, `path` as given, which is then not found.
std::filesystem::path FindIgnoringCase(const std::filesystem::path& path);

}  // namespace tessalum
