/*
 * Rewrites lines of mathematics as words for a speech synthesizer, and writes a sed script that
 * does the same outside the program. Passes() pairs a C++ function with its sed commands for each
 * step. SpokenForm decodes a line, feeds it through the functions in turn and encodes the result,
 * while SpeechRecipe strings the sed halves together in the same order. Each step reads what the
 * one before it left, so a change to one half of a pair, or to the order, changes what is spoken.
 */
#include "common/read_out/spoken_form.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <vector>

#include "console/cp437.h"

namespace tessalum {

namespace {

// Each sign a synthesizer drops or misreads, with the words that stand for
// it, blanks included.
struct SignWords {
  char32_t sign;
  std::u32string_view words;
};
constexpr std::array kSignWords = {
    SignWords{U'(', U" open bracket "},
    SignWords{U')', U" close bracket "},
    SignWords{U'/', U" over "},
    SignWords{U'²', U" squared "},
    SignWords{U'³', U" cubed "},
    SignWords{U'^', U" to the power "},
    SignWords{U'√', U" the square root of "},
    SignWords{U'·', U" times "},
    SignWords{U'≤', U" at most "},
    SignWords{U'≥', U" at least "},
    SignWords{U'≠', U" not equal to "},
    SignWords{U'<', U" less than "},
    SignWords{U'>', U" greater than "},
    SignWords{U'±', U" plus or minus "},
    SignWords{U'π', U" pi "},
    // No blank after: a hyphen that follows (30°-60°) stays a pause.
    SignWords{U'°', U" degrees"},
};
constexpr std::u32string_view kMinusWords = U" minus ";
constexpr std::u32string_view kRatioWords = U" to ";
constexpr std::u32string_view kRootOfTermWords = U" times the square root of ";
constexpr std::u32string_view kAbsoluteValueWords = U" the absolute value of ";
constexpr std::u32string_view kAbsoluteValueEndWords = U" end of absolute value ";
// Handled apart from the table of signs, whose slash would make the choice "Y over N".
constexpr std::u32string_view kKeyPair = U"Y/N";
constexpr std::u32string_view kKeyPairWords = U"Y or N";
// The English words of two letters: any other word of two capitals is letters.
constexpr std::array<std::u32string_view, 26> kTwoLetterWords = {
    U"AM", U"AN", U"AS", U"AT", U"BE", U"BY", U"DO", U"GO", U"HE", U"IF", U"IN", U"IS", U"IT",
    U"ME", U"MY", U"NO", U"OF", U"OH", U"OK", U"ON", U"OR", U"SO", U"TO", U"UP", U"US", U"WE"};

bool IsLetter(char32_t c) { return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z'); }
bool IsCapital(char32_t c) { return c >= U'A' && c <= U'Z'; }
bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool IsPowerSign(char32_t c) { return c == U'²' || c == U'³' || c == U'^'; }

std::string Utf8(std::u32string_view text) {
  std::string bytes;
  for (const char32_t c : text) AppendUtf8(bytes, c);
  return bytes;
}

// The character at `at`, or 0 off either end.
char32_t At(std::u32string_view text, std::size_t at) { return at < text.size() ? text[at] : 0; }

// Each pass of the spoken form twice: as this program applies it, and as
// the speech recipe's sed lines do the same.
struct Pass {
  std::function<std::u32string(std::u32string_view)> apply;
  std::string sed;
};

// Puts blanks inside the words to be spelled: AX² becomes "A X²", while AXIS and OK pass
// unchanged.
std::u32string SpellLetters(std::u32string_view text) {
  std::u32string spoken;
  for (std::size_t i = 0; i < text.size();) {
    if (!IsLetter(text[i])) {
      spoken += text[i++];
      continue;
    }
    std::size_t end = i;
    while (end < text.size() && IsLetter(text[end])) ++end;
    const std::u32string_view word = text.substr(i, end - i);
    const bool capitals = std::all_of(word.begin(), word.end(), IsCapital);
    const bool english = std::find(kTwoLetterWords.begin(), kTwoLetterWords.end(), word) != kTwoLetterWords.end();
    // Before a power sign even an English word is spelled, so IS² becomes "I S²"; four capitals or
    // more stay a word.
    const bool term = IsPowerSign(At(text, end)) && word.size() <= 3;
    const bool letters = capitals && word.size() >= 2 && ((word.size() == 2 && !english) || term);
    for (std::size_t k = 0; k < word.size(); ++k) {
      if (letters && k > 0) spoken += U' ';
      spoken += word[k];
    }
    i = end;
  }
  return spoken;
}

// A sed loop: `body` again while it changes the line. The first two lines
// clear the flag that an earlier substitution left for `t`.
std::string SedLoop(const std::string& label, const std::string& body) {
  // A loop and not the g flag, because the patterns consume the characters around a match: in "AB
  // CD" the blank that ends the first pair must also begin the second. A label has to be unique in
  // the whole script, and a body must break its own match, or the loop would not end.
  return "t " + label + "_clear\n:" + label + "_clear\n:" + label + "\n" + body + "t " + label + "\n";
}

std::string SpellLettersSed() {
  const std::string before = "(^|[^[:alpha:]])";
  const std::string after = "([^[:alpha:]]|$)";
  std::string sed = "# Letters, not words: AX\xC2\xB2, and two capitals that are no English word.\n";
  // ABC² gives "A B C²"; AX², with the third group empty, gives "A X ²", whose extra blank
  // JoinBlanksSed takes care of later. Running before the pair loop keeps IS² from being restored
  // as a word.
  sed += SedLoop("term", "s/" + before + "([A-Z])([A-Z])([A-Z]?)(\xC2\xB2|\xC2\xB3|\\^)/\\1\\2 \\3 \\4\\5/\n");
  // Every word of two capitals is marked as letters, then the English ones
  // are words again.
  sed += SedLoop("pair", "s/" + before + "([A-Z])([A-Z])" + after + "/\\1\\2\\x1e\\3\\4/\n");
  std::string english;
  for (const std::u32string_view word : kTwoLetterWords) {
    const std::string first = Utf8(word.substr(0, 1));
    const std::string second = Utf8(word.substr(1, 1));
    english += "s/" + before + first + "\\x1e" + second + after + "/\\1" + first + second + "\\2/\n";
  }
  sed += SedLoop("english", english);
  return sed + "s/\\x1e/ /g\n";
}

std::u32string ReplaceKeyPair(std::u32string_view text) {
  std::u32string spoken;
  for (std::size_t i = 0; i < text.size();) {
    const bool whole = text.substr(i, kKeyPair.size()) == kKeyPair && !IsLetter(i > 0 ? text[i - 1] : 0) &&
                       !IsLetter(At(text, i + kKeyPair.size()));
    if (whole) {
      spoken += kKeyPairWords;
      i += kKeyPair.size();
    } else {
      spoken += text[i++];
    }
  }
  return spoken;
}

std::string ReplaceKeyPairSed() {
  return "# The keys of a choice: QUIT Y/N.\n" +
         SedLoop("keys", "s/(^|[^[:alpha:]])Y\\/N([^[:alpha:]]|$)/\\1" + Utf8(kKeyPairWords) + "\\2/\n");
}

// A hyphen that joins words (Y-AXIS, CROSS-MULTIPLY) or the numbers of a
// name (a 3-4-5 triangle, 30°-60°-90°) stays a hyphen.
bool JoinsWords(std::u32string_view text, std::size_t at) {
  const char32_t before = at > 0 ? text[at - 1] : 0;
  const char32_t two_before = at > 1 ? text[at - 2] : 0;
  const char32_t next = At(text, at + 1);
  // Letters need two in a row on at least one side, so X-Y is a minus. SpellLetters has already
  // run, so AB-CD arrives as "A B-C D" and is a minus too, as is X-3, a letter before a digit.
  return (IsLetter(two_before) && IsLetter(before) && IsLetter(next)) ||
         (IsLetter(before) && IsLetter(next) && IsLetter(At(text, at + 2))) ||
         ((IsDigit(before) || before == U'°') && IsDigit(next));
}

std::u32string SpeakMinus(std::u32string_view text) {
  std::u32string spoken;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == U'-' && !JoinsWords(text, i)) {
      spoken += kMinusWords;
    } else {
      spoken += text[i];
    }
  }
  return spoken;
}

// The loop serves names of several numbers: in 3-4-5 the first match consumes the 4 that the
// second hyphen must see before it.
std::string SpeakMinusSed() {
  // The unit separator stands for the kept hyphens meanwhile.
  return "# A hyphen joining words or the numbers of a name stays; every other is a minus.\n" +
         SedLoop("join",
                 "s/([[:alpha:]]{2})-([[:alpha:]])/\\1\\x1f\\2/\n"
                 "s/([[:alpha:]])-([[:alpha:]]{2})/\\1\\x1f\\2/\n"
                 "s/([[:digit:]]|\xC2\xB0)-([[:digit:]])/\\1\\x1f\\2/\n") +
         "s/-/" + Utf8(kMinusWords) + "/g\ns/\\x1f/-/g\n";
}

std::u32string SpeakRatios(std::u32string_view text) {
  std::u32string spoken;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char32_t before = i > 0 ? text[i - 1] : 0;
    const char32_t next = At(text, i + 1);
    // The colon in "NOTE: X" has a blank on one side only and stays. The root sign can be tested
    // here because SpeakSigns has not yet turned it into words.
    const bool ratio = (before == U' ' && next == U' ') || (IsDigit(before) && (IsDigit(next) || next == U'√'));
    if (text[i] == U':' && ratio) {
      spoken += kRatioWords;
    } else {
      spoken += text[i];
    }
  }
  return spoken;
}

std::string SpeakRatiosSed() {
  const std::string to = Utf8(kRatioWords);
  // The literal is split after \x9A because a hex escape takes in the hex digits that follow it,
  // so the 3 would become part of it.
  return "# A ratio: 3 : 5, 1 : \xE2\x88\x9A"
         "3 : 2, 3:5.\n" +
         SedLoop("ratio", "s/ : /" + to + "/\ns/([[:digit:]]):([[:digit:]]|\xE2\x88\x9A)/\\1" + to + "\\2/\n");
}

// Has to run before SpeakSigns, which would turn the root and a closing bracket into its own
// words. 3√34 becomes "3 times the square root of 34"; a root after a blank is left for that pass.
std::u32string SpeakRootsOfTerms(std::u32string_view text) {
  std::u32string spoken;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char32_t before = i > 0 ? text[i - 1] : 0;
    if (text[i] == U'√' && (IsLetter(before) || IsDigit(before) || before == U')')) {
      spoken += kRootOfTermWords;
    } else {
      spoken += text[i];
    }
  }
  return spoken;
}

std::string SpeakRootsOfTermsSed() {
  // The g flag is enough here: a match ends in the root sign, which cannot be the character that
  // begins the next match.
  return "# A root after a number, a letter or a bracket multiplies it: 3\xE2\x88\x9A"
         "34.\n"
         "s/([[:alnum:]]|\\))\xE2\x88\x9A/\\1" +
         Utf8(kRootOfTermWords) + "/g\n";
}

// Bars pair from left to right, so |A|B|C| is the values of A and C with B between them. The text
// inside is copied as it is, since SpeakSigns speaks its signs later.
std::u32string SpeakAbsoluteValues(std::u32string_view text) {
  std::u32string spoken;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::size_t end = text[i] == U'|' ? text.find(U'|', i + 1) : std::u32string_view::npos;
    // A bar with no partner after it is kept as a character.
    if (end == std::u32string_view::npos) {
      spoken += text[i];
      continue;
    }
    spoken += kAbsoluteValueWords;
    spoken += text.substr(i + 1, end - i - 1);
    spoken += kAbsoluteValueEndWords;
    i = end;
  }
  return spoken;
}

std::string SpeakAbsoluteValuesSed() {
  return "s/\\|([^|]*)\\|/" + Utf8(kAbsoluteValueWords) + "\\1" + Utf8(kAbsoluteValueEndWords) + "/g\n";
}

std::u32string SpeakSigns(std::u32string_view text) {
  std::u32string spoken;
  for (const char32_t c : text) {
    const auto sign =
        std::find_if(kSignWords.begin(), kSignWords.end(), [c](const SignWords& entry) { return entry.sign == c; });
    if (sign == kSignWords.end()) {
      spoken += c;
    } else {
      spoken += sign->words;
    }
  }
  return spoken;
}

std::string SpeakSignsSed() {
  std::string sed = "# The signs, one by one.\n";
  // Sed runs these commands one after another over the whole line, where SpeakSigns looks at a
  // character once. The two agree as long as no entry's words contain the sign of a later entry.
  for (const SignWords& entry : kSignWords) {
    // Brackets and ^ are operators in sed -E and the slash ends the pattern; a new sign such as +
    // would have to join this list.
    const bool special = std::u32string_view(U"()/^").find(entry.sign) != std::u32string_view::npos;
    sed += "s/" + std::string(special ? "\\" : "") + Utf8(std::u32string(1, entry.sign)) + "/" + Utf8(entry.words) +
           "/g\n";
  }
  return sed;
}

std::u32string JoinBlanks(std::u32string_view text) {
  std::u32string spoken;
  for (const char32_t c : text) {
    // Dropping a blank while nothing is written yet trims the start. Since runs are cut to one
    // blank, a single pop_back below trims the end, and a line of blanks comes out empty.
    if (c == U' ' && (spoken.empty() || spoken.back() == U' ')) continue;
    spoken += c;
  }
  if (!spoken.empty() && spoken.back() == U' ') spoken.pop_back();
  return spoken;
}

std::string JoinBlanksSed() { return "# Blanks run together.\ns/ +/ /g\ns/^ //\ns/ $//\n"; }

// In order: letters are told from words before the signs add words of their own.
const std::vector<Pass>& Passes() {
  // Built at the first call and kept for later ones. JoinBlanks has to stay last, because the
  // passes before it add blanks freely: "3 - 4" reaches it with two blanks on either side of
  // "minus".
  static const std::vector<Pass> passes = {
      {SpellLetters, SpellLettersSed()},
      {ReplaceKeyPair, ReplaceKeyPairSed()},
      {SpeakMinus, SpeakMinusSed()},
      {SpeakRatios, SpeakRatiosSed()},
      {SpeakRootsOfTerms, SpeakRootsOfTermsSed()},
      {SpeakAbsoluteValues, SpeakAbsoluteValuesSed()},
      {SpeakSigns, SpeakSignsSed()},
      {JoinBlanks, JoinBlanksSed()},
  };
  return passes;
}

std::u32string Decoded(std::string_view text) {
  std::u32string decoded;
  for (std::size_t at = 0; at < text.size();) decoded += DecodeUtf8(text, at).value_or(U'\uFFFD');
  return decoded;
}

}  // namespace

// A last line without '\n' gains one, an empty line stays an empty line, and empty input gives
// empty output.
std::string SpokenForm(std::string_view lines) {
  std::string spoken;
  while (!lines.empty()) {
    const std::size_t end = lines.find('\n');
    std::u32string line = Decoded(lines.substr(0, end));
    for (const Pass& pass : Passes()) line = pass.apply(line);
    spoken += Utf8(line) + '\n';
    if (end == std::string_view::npos) break;
    lines.remove_prefix(end + 1);
  }
  return spoken;
}

std::string SpeechRecipe() {
  std::string recipe =
      "# The lines of `tessalum --text` with the signs of the mathematics in words,\n"
      "# for a speech synthesizer, which by default drops a minus, the brackets and\n"
      "# the bars of an absolute value, and reads X\xC2\xB2 as \"X two\":\n"
      "#\n"
      "#   tessalum --text | sed -u -E -f speech.sed | espeak-ng\n"
      "#\n"
      "# The build writes this file from the rules by which the browser's player\n"
      "# speaks, so both say the same words. The text front-end itself keeps every\n"
      "# character as the screen shows it, for braille displays and scripts.\n";
  for (const Pass& pass : Passes()) recipe += "\n" + pass.sed;
  return recipe;
}

}  // namespace tessalum
