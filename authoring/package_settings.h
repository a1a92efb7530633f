// What a teacher chooses of a course package (SCORM or any other kind): the
// title the LMS shows and the passing score. Each kind of package writes
// them in its own form; the rules for what may be given are here, once.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tessalum::authoring {

// The course's title when none is given.
inline constexpr std::string_view kDefaultCourseTitle = "Algebra lessons";

// The longest title every LMS must keep whole, in characters.
inline constexpr std::size_t kTitleMostCharacters = 200;

struct PackageSettings {
  std::string title = std::string(kDefaultCourseTitle);
  // The score that passes, as a percentage of the questions; none: the LMS's
  // own, if it has one.
  std::optional<int> mastery_percent;
};

// Why `title` cannot be a package's title, or empty when it can: it must be
// UTF-8 text of 1 to kTitleMostCharacters characters, none of them a control
// character, and not blank.
std::string TitleFault(std::string_view title);

// The passing score written as `text` (a whole percentage, 0 to 100), or
// nullopt when it is not one.
std::optional<int> MasteryPercentNamed(std::string_view text);

// The passing score as a fraction of 1, as the shortest decimal: 75 is
// "0.75", 100 is "1", 5 is "0.05".
std::string MasteryFraction(int percent);

// Set `settings`' title or passing score from an option's value (--title=TEXT,
// --mastery=PERCENT): empty when taken, else why the value cannot be, for a
// usage error.
std::string SetTitle(PackageSettings& settings, std::string_view title);
std::string SetMasteryPercent(PackageSettings& settings, std::string_view percent);

}  // namespace tessalum::authoring
