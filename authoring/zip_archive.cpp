/*
 * Writes a zip archive of stored, uncompressed files in memory. Add checks each name and keeps
 * name and bytes at the same index of two lists; Bytes then walks them once, writing headers and
 * contents to one string and the central directory to another, and joins the two before the end
 * record. The fixed date makes the same files, added in the same order, give the same archive.
 */
#include "authoring/zip_archive.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

namespace tessalum::authoring {

namespace {

// Put32 writes the low byte first, so this one begins an entry with "PK" and the bytes 3 and 4.
constexpr std::uint32_t kLocalHeader = 0x04034b50;
constexpr std::uint32_t kCentralHeader = 0x02014b50;
constexpr std::uint32_t kEndOfCentralDirectory = 0x06054b50;
constexpr std::uint16_t kVersion = 10;  // 1.0: stored entries, nothing newer needed
// 1980-01-01 00:00, the first time the format can say.
constexpr std::uint16_t kDosTime = 0;
// The day is in the low five bits, the month in the next four and the years since 1980 above them:
// month 1, day 1 and year 0 give 33.
constexpr std::uint16_t kDosDate = (1 << 5) | 1;

// Entry n is what eight shifts of the reflected CRC-32 polynomial make of the byte n, so Crc32 can
// take a byte at a time instead of a bit.
std::array<std::uint32_t, 256> CrcTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < table.size(); ++n) {
    std::uint32_t c = n;
    for (int bit = 0; bit < 8; ++bit) c = (c & 1) != 0 ? 0xedb88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}

// Zip numbers are little-endian: 0x1234 is written as 34 12. Bits above the low 16 are dropped, so
// callers must keep values in range.
void Put16(std::string& out, std::uint32_t value) {
  out += static_cast<char>(value & 0xff);
  out += static_cast<char>((value >> 8) & 0xff);
}

void Put32(std::string& out, std::uint32_t value) {
  Put16(out, value & 0xffff);
  Put16(out, value >> 16);
}

// The fields that the local and the central header share, from "version
// needed" to the name's length.
void PutCommonFields(std::string& out, std::uint32_t crc, std::uint32_t size, std::size_t name_length) {
  Put16(out, kVersion);
  Put16(out, 0);  // flags
  Put16(out, 0);  // stored
  Put16(out, kDosTime);
  Put16(out, kDosDate);
  Put32(out, crc);
  Put32(out, size);  // compressed
  Put32(out, size);  // uncompressed
  Put16(out, static_cast<std::uint32_t>(name_length));
  Put16(out, 0);  // extra field
}

// Refusing empty parts also rules out a leading, trailing or doubled '/', and "." and ".." could
// lead out of the folder being unpacked. Only ASCII letters, digits, '.', '_' and '-' pass, so
// backslashes, colons and blanks do not.
bool SafePart(std::string_view part) {
  if (part.empty() || part == "." || part == "..") return false;
  return std::all_of(part.begin(), part.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
           c == '-';
  });
}

// Starts from all ones and inverts at the end, as the zip format's CRC-32 does. The table is built
// on the first call and kept.
std::uint32_t Crc32(std::string_view bytes) {
  static const std::array<std::uint32_t, 256> table = CrcTable();
  std::uint32_t c = 0xffffffffu;
  for (const char byte : bytes) c = table[(c ^ static_cast<unsigned char>(byte)) & 0xff] ^ (c >> 8);
  return c ^ 0xffffffffu;
}

}  // namespace

// The length limit is that of the header's 16-bit field. Each part between slashes is tested in
// turn: "course/AA" is tested as "course" and then "AA".
bool SafeEntryName(std::string_view name) {
  if (name.empty() || name.size() > std::numeric_limits<std::uint16_t>::max()) return false;
  std::size_t start = 0;
  for (;;) {
    const std::size_t slash = name.find('/', start);
    if (!SafePart(name.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start))) {
      return false;
    }
    if (slash == std::string_view::npos) return true;
    start = slash + 1;
  }
}

bool ZipArchive::Add(std::string_view name, std::string bytes, std::string& error) {
  if (!SafeEntryName(name)) {
    error = "'" + std::string(name) + "' is not a safe name for a file in a package";
    return false;
  }
  // Names are compared exactly, so two that differ only in case both get in.
  if (std::find(names_.begin(), names_.end(), name) != names_.end()) {
    error = "'" + std::string(name) + "' is in the package twice";
    return false;
  }
  names_.emplace_back(name);
  contents_.push_back(std::move(bytes));
  return true;
}

bool ZipArchive::Bytes(std::string& archive, std::string& error) const {
  constexpr std::uint64_t kLimit = std::numeric_limits<std::uint32_t>::max();
  std::string out;
  std::string directory;
  for (std::size_t i = 0; i < names_.size(); ++i) {
    const std::string& name = names_[i];
    const std::string& bytes = contents_[i];
    // Tested before the casts below, which would silently cut larger numbers: sizes and offsets
    // have 32 bits in the format, the number of entries 16.
    if (bytes.size() > kLimit || out.size() > kLimit || names_.size() > 0xffff) {
      error = "the package would be too large for a zip file without its 64-bit extension";
      return false;
    }
    const std::uint32_t crc = Crc32(bytes);
    const auto size = static_cast<std::uint32_t>(bytes.size());
    // Taken before the header is appended, since the directory must point at the start of the
    // entry's local header.
    const auto offset = static_cast<std::uint32_t>(out.size());
    Put32(out, kLocalHeader);
    PutCommonFields(out, crc, size, name.size());
    out += name;
    out += bytes;
    Put32(directory, kCentralHeader);
    Put16(directory, kVersion);  // made by: MS-DOS, version 1.0
    PutCommonFields(directory, crc, size, name.size());
    Put16(directory, 0);  // comment
    Put16(directory, 0);  // disk
    Put16(directory, 0);  // internal attributes
    Put32(directory, 0);  // external attributes
    Put32(directory, offset);
    directory += name;
  }
  // The end record holds the directory's offset and size in 32 bits each; their sum is kept within
  // the limit, which bounds both.
  if (out.size() + directory.size() > kLimit) {
    error = "the package would be too large for a zip file without its 64-bit extension";
    return false;
  }
  const auto directory_offset = static_cast<std::uint32_t>(out.size());
  out += directory;
  Put32(out, kEndOfCentralDirectory);
  Put16(out, 0);  // this disk
  Put16(out, 0);  // the directory's disk
  // The count goes in twice: the entries on this disk, then those in the whole archive, which are
  // the same for a single disk.
  Put16(out, static_cast<std::uint32_t>(names_.size()));
  Put16(out, static_cast<std::uint32_t>(names_.size()));
  Put32(out, static_cast<std::uint32_t>(directory.size()));
  Put32(out, directory_offset);
  Put16(out, 0);  // comment
  // Only set on success; after a failure the caller's string is as it was.
  archive = std::move(out);
  return true;
}

}  // namespace tessalum::authoring
