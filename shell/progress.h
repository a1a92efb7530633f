// A student's progress as text, the same wherever it is kept (a file, a
// learning management system's suspend_data, the browser's storage): the
// keys typed since the attempt began, and the lesson files they were typed
// on. The player is deterministic, so those keys replayed on those files
// rebuild exactly the screen, the counts and the review position the
// student left.
//
//   tessalum progress 1 FINGERPRINT KEYS
//
// FINGERPRINT is 16 hexadecimal digits (CourseFingerprint); KEYS has one
// character per key for printable ASCII other than '~' and '^', "~HH" for
// any other character code HH and "^HH" for the extended key of scan code
// HH (both in hexadecimal). A newline (or a carriage return and a newline,
// as an editor of another system may save it) may end the text.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/key.h"

namespace tessalum {

// A digest of the course's lesson files in `directory`, found as the player
// finds them: their names, which are missing, and every byte of the others.
std::string CourseFingerprint(const std::filesystem::path& directory);
// The same digest of lesson files held elsewhere: `lesson_bytes` gives the
// bytes of the lesson of each name, or nothing for one that is missing.
std::string CourseFingerprintOf(const std::function<std::optional<std::string>(std::string_view)>& lesson_bytes);

// The longest progress text kept or read: far more than any attempt's keys
// (the record starts again at each menu page), and the same wherever it is
// kept, so that a text kept is never refused when read back.
inline constexpr std::size_t kLongestProgressText = 1 << 20;

// The text of `keys` typed on the course of `fingerprint`; it may be longer
// than kLongestProgressText, which the caller then does not keep.
std::string ProgressText(std::string_view fingerprint, const std::vector<Key>& keys);

struct SavedProgress {
  enum class Fit {
    kFits,         // made on these lesson files: `keys` replay it
    kOtherCourse,  // a progress text, made on other lesson files
    kNotProgress,  // not a progress text at all, or a damaged one
  };
  Fit fit = Fit::kNotProgress;
  std::vector<Key> keys;
};

// Reads a progress text and checks it against the course's `fingerprint`; a
// text longer than kLongestProgressText is none.
SavedProgress ReadProgress(std::string_view text, std::string_view fingerprint);

}  // namespace tessalum
