/*
 * Turns an attempt's keys into one line of text and back, and computes the digest that ties them
 * to a set of lesson files. Both fingerprint functions feed the digest the same sequence of names,
 * sizes and bytes, so equal lessons give equal fingerprints wherever they are held. Reading
 * refuses a text with any malformed part and hands over keys only when the fingerprint matches.
 */
#include "shell/progress.h"

#include <cstdint>
#include <optional>

#include "lesson/lesson_file.h"
#include "lesson/lesson_kinds.h"

namespace tessalum {

namespace {

constexpr std::string_view kMagic = "tessalum progress 1 ";
// The 64 bits of the digest at four bits a digit; Digest::Hex must give exactly this many.
constexpr std::size_t kFingerprintDigits = 16;
constexpr char kCharacterEscape = '~';
constexpr char kExtendedEscape = '^';
constexpr std::string_view kHexDigits = "0123456789abcdef";

// 64-bit FNV-1a: a digest to tell one course from another, not a guard
// against forgery; a student who edits the file only replays other keys.
class Digest {
 public:
  void Add(std::string_view bytes) {
    for (const char byte : bytes) {
      // Where char is signed, a byte of 0x80 or more would otherwise widen to a negative number
      // and change the upper bits, giving another digest than elsewhere.
      hash_ ^= static_cast<unsigned char>(byte);
      hash_ *= 0x100000001b3ull;
    }
  }
  // The semicolon ends the number, so that 12 followed by "3" differs from 1 followed by "23".
  void AddNumber(std::uint64_t value) { Add(std::to_string(value) + ";"); }
  std::string Hex() const {
    std::string text;
    // Highest digit first, leading zeros included, so the length never varies.
    for (int shift = 60; shift >= 0; shift -= 4) text += kHexDigits[(hash_ >> shift) & 0xf];
    return text;
  }

 private:
  std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

// What comes before a lesson's bytes: its name, then its size, told apart
// from a missing file (`size` none).
void AddLessonStart(Digest& digest, std::string_view name, std::optional<std::uint64_t> size) {
  digest.Add(name);
  // A missing file adds 0, an empty one 1 and one of 500 bytes 501.
  digest.AddNumber(size ? *size + 1 : 0);
}

void AppendHex(std::string& out, unsigned char code) {
  out += kHexDigits[code >> 4];
  out += kHexDigits[code & 0xf];
}

std::optional<unsigned char> HexByte(std::string_view digits) {
  // Also catches an escape cut short by the end of the text.
  if (digits.size() != 2) return std::nullopt;
  const std::size_t high = kHexDigits.find(digits[0]);
  const std::size_t low = kHexDigits.find(digits[1]);
  if (high == std::string_view::npos || low == std::string_view::npos) return std::nullopt;
  // "1b" gives 1 * 16 + 11 = 27. Capital digits were refused above, as only lower case is written.
  return static_cast<unsigned char>(high * 16 + low);
}

std::optional<std::vector<Key>> DecodeKeys(std::string_view text) {
  std::vector<Key> keys;
  for (std::size_t at = 0; at < text.size();) {
    const char c = text[at];
    if (c != kCharacterEscape && c != kExtendedEscape) {
      // Bytes above ASCII fail one test or the other, whether char is signed or not.
      if (c < ' ' || c > '~') return std::nullopt;
      keys.push_back(CharacterKey(static_cast<unsigned char>(c)));
      ++at;
      continue;
    }
    // `at` is inside the text, so at + 1 is at most its size and substr cannot throw.
    const std::optional<unsigned char> code = HexByte(text.substr(at + 1, 2));
    if (!code) return std::nullopt;
    keys.push_back(c == kExtendedEscape ? ExtendedKey(*code) : CharacterKey(*code));
    at += 3;
  }
  return keys;
}

}  // namespace

std::string CourseFingerprint(const std::filesystem::path& directory) {
  Digest digest;
  LessonFile file;
  for (const std::string_view name : CourseLessonNames()) {
    // Read as a play reads it: what the player would not open (a FIFO, a
    // device, a folder) counts as missing, and size is no limit to memory.
    const bool found = file.Open(directory / name);
    AddLessonStart(digest, name, found ? std::optional<std::uint64_t>(file.Size()) : std::nullopt);
    file.ReadEveryByte([&](std::string_view block) { digest.Add(block); });
  }
  file.Close();
  return digest.Hex();
}

std::string CourseFingerprintOf(const std::function<std::optional<std::string>(std::string_view)>& lesson_bytes) {
  Digest digest;
  for (const std::string_view name : CourseLessonNames()) {
    const std::optional<std::string> bytes = lesson_bytes(name);
    AddLessonStart(digest, name, bytes ? std::optional<std::uint64_t>(bytes->size()) : std::nullopt);
    if (bytes) digest.Add(*bytes);
  }
  return digest.Hex();
}

// The keys A, carriage return (13) and extended 0x48 become "A~0d^48". The escape characters are
// escaped themselves, '~' as "~7e", so each one read back starts an escape.
std::string ProgressText(std::string_view fingerprint, const std::vector<Key>& keys) {
  std::string text(kMagic);
  text += fingerprint;
  text += ' ';
  for (const Key& key : keys) {
    const unsigned char code = key.Code();
    if (key.IsExtended()) {
      text += kExtendedEscape;
      AppendHex(text, code);
    } else if (code < ' ' || code > '~' || code == kCharacterEscape || code == kExtendedEscape) {
      text += kCharacterEscape;
      AppendHex(text, code);
    } else {
      text += static_cast<char>(code);
    }
  }
  return text + "\n";
}

SavedProgress ReadProgress(std::string_view text, std::string_view fingerprint) {
  // Starts as kNotProgress, which every early return below reports.
  SavedProgress saved;
  if (text.size() > kLongestProgressText) return saved;
  // Tested before the lone newline: a carriage return left behind would make DecodeKeys refuse the
  // whole text.
  if (text.ends_with("\r\n")) {
    text.remove_suffix(2);
  } else if (text.ends_with('\n')) {
    text.remove_suffix(1);
  }
  if (!text.starts_with(kMagic)) return saved;
  text.remove_prefix(kMagic.size());
  const std::string_view saved_fingerprint = text.substr(0, kFingerprintDigits);
  // The length is tested first, since the substr at 16 would throw on a shorter text. The space
  // found there makes the one at 17 valid too, even with no keys.
  if (saved_fingerprint.size() != kFingerprintDigits ||
      saved_fingerprint.find_first_not_of(kHexDigits) != std::string_view::npos ||
      text.substr(kFingerprintDigits, 1) != " ") {
    return saved;
  }
  // Decoded before the fingerprints are compared, so a damaged text counts as damaged even when it
  // comes from another course.
  std::optional<std::vector<Key>> keys = DecodeKeys(text.substr(kFingerprintDigits + 1));
  if (!keys) return saved;
  saved.fit = saved_fingerprint == fingerprint ? SavedProgress::Fit::kFits : SavedProgress::Fit::kOtherCourse;
  if (saved.fit == SavedProgress::Fit::kFits) saved.keys = std::move(*keys);
  return saved;
}

}  // namespace tessalum
