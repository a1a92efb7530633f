// A zip archive of stored (uncompressed) entries, made in memory: what a
// learning management system unpacks. Every entry gets the same time stamp,
// so that the same files always make the same bytes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tessalum::authoring {

class ZipArchive {
 public:
  // Adds a file; false, with `error` set, when `name` is not a safe relative
  // name (see SafeEntryName) or is already in the archive.
  bool Add(std::string_view name, std::string bytes, std::string& error);
  // The archive's bytes; false, with `error` set, when the entries outgrow
  // what the format's 32-bit sizes and offsets can hold.
  bool Bytes(std::string& archive, std::string& error) const;

  const std::vector<std::string>& names() const { return names_; }

 private:
  std::vector<std::string> names_;
  std::vector<std::string> contents_;
};

// Whether `name` may name an entry: letters, digits and "._-" in parts
// separated by single "/", none of them "." or "..", and not starting or
// ending with "/". Such a name unpacks inside the folder it is unpacked into
// on every system.
bool SafeEntryName(std::string_view name);

}  // namespace tessalum::authoring
