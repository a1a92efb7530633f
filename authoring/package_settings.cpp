/*
 * Checks a package's title and passing score and turns the score into decimal text. The setters
 * store an accepted value in the caller's PackageSettings and return an empty string, or return a
 * message for the user. MasteryFraction does not check its argument and relies on the 0 to 100
 * range that MasteryPercentNamed enforces.
 */
#include "authoring/package_settings.h"

#include <charconv>

#include "console/cp437.h"
#include "console/escaped_text.h"

namespace tessalum::authoring {

namespace {

constexpr int kMostPercent = 100;

// C0, DEL and C1: an XML manifest cannot carry most of them, and no LMS
// shows any of them as part of a title. U+FFFE and U+FFFF are no characters
// of XML at all.
bool IsControlCharacter(char32_t character) {
  return character < 0x20 || (character >= 0x7F && character <= 0x9F) || character == 0xFFFE || character == 0xFFFF;
}

}  // namespace

std::string TitleFault(std::string_view title) {
  std::size_t characters = 0;
  bool blank = true;
  // DecodeUtf8 moves position on, so the loop counts code points, not bytes: a two-byte é counts
  // once.
  for (std::size_t position = 0; position < title.size(); ++characters) {
    const std::optional<char32_t> character = DecodeUtf8(title, position);
    if (!character) return "the title '" + EscapedBytes(title) + "' is not UTF-8 text";
    if (IsControlCharacter(*character)) {
      return "the title '" + EscapedBytes(title) + "' holds a control character";
    }
    if (*character != ' ') blank = false;
  }
  if (blank) return "the title is empty";
  if (characters > kTitleMostCharacters) {
    return "the title has " + std::to_string(characters) + " characters; an LMS keeps " +
           std::to_string(kTitleMostCharacters) + " at most";
  }
  return "";
}

std::optional<int> MasteryPercentNamed(std::string_view text) {
  int percent = 0;
  const auto [end, code] = std::from_chars(text.data(), text.data() + text.size(), percent);
  // The whole text must be consumed, so 75% and 7.5 are refused; a number too large for int is
  // refused through code.
  if (text.empty() || code != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (percent < 0 || percent > kMostPercent) return std::nullopt;
  return percent;
}

std::string MasteryFraction(int percent) {
  if (percent == kMostPercent) return "1";
  if (percent == 0) return "0";
  std::string digits = std::to_string(percent);
  // Padding keeps the tenths place: 5 becomes 05 and gives 0.05, while 50 loses its zero and gives
  // 0.5.
  if (digits.size() < 2) digits.insert(0, "0");
  if (digits.back() == '0') digits.pop_back();
  return "0." + digits;
}

std::string SetTitle(PackageSettings& settings, std::string_view title) {
  const std::string fault = TitleFault(title);
  if (!fault.empty()) return "--title: " + fault;
  settings.title = std::string(title);
  return "";
}

std::string SetMasteryPercent(PackageSettings& settings, std::string_view percent) {
  // Assigned before the test, so a refused value leaves no score set, whereas SetTitle keeps the
  // old title.
  settings.mastery_percent = MasteryPercentNamed(percent);
  if (settings.mastery_percent) return "";
  return "--mastery takes a whole percentage from 0 to 100, not '" + EscapedBytes(percent) + "'";
}

}  // namespace tessalum::authoring
