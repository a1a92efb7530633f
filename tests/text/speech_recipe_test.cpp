// The speech recipe (text/speech.sed) through espeak-ng's phoneme output
// (-x): every sign of the sample course's formulas is heard as its word.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/run_binary.h"

namespace tessalum {
namespace {

using testing::RunProgramBinaryWithInput;

const std::filesystem::path kSpeechScript = TESSALUM_SOURCE_DIR "/text/speech.sed";
const std::filesystem::path kEspeak = "/usr/bin/espeak-ng";

// The signs the recipe speaks.
const std::vector<std::string> kSigns = {"-", "(", ")", "/", "²", "√", "π", "<", ">", "≤", "≥", "±"};

bool Alphanumeric(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

// The text lines of the sample course's sources that hold a sign of
// mathematics, where every '-' is a minus: none stands between two letters
// or digits, where the recipe may take it for a hyphen.
std::vector<std::string> CourseFormulas() {
  std::vector<std::string> formulas;
  for (const auto& entry : std::filesystem::directory_iterator(TESSALUM_SOURCE_DIR "/course")) {
    if (entry.path().extension() != ".lesson") continue;
    std::ifstream source(entry.path());
    for (std::string line; std::getline(source, line);) {
      if (!line.starts_with('|')) continue;
      line.erase(0, 1);
      bool joined = false;
      for (std::size_t i = 1; i + 1 < line.size(); ++i) {
        joined = joined || (line[i] == '-' && Alphanumeric(line[i - 1]) && Alphanumeric(line[i + 1]));
      }
      const bool mathematics = std::any_of(
          kSigns.begin(), kSigns.end(), [&](const std::string& sign) { return line.find(sign) != std::string::npos; });
      if (mathematics && !joined) formulas.push_back(line);
    }
  }
  return formulas;
}

// The phonemes espeak-ng gives for `text`, as words without stress marks,
// pauses and the linking r of a word before a vowel.
std::vector<std::string> Phonemes(const std::string& text) {
  const testing::BinaryRun spoken = RunProgramBinaryWithInput(kEspeak, {"-q", "-x"}, text);
  EXPECT_EQ(spoken.exit_status, 0) << spoken.standard_error;
  std::istringstream phonemes(spoken.standard_output);
  std::vector<std::string> found;
  for (std::string word; phonemes >> word;) {
    for (std::size_t pause; (pause = word.find("_:")) != std::string::npos;) word.erase(pause, 2);
    std::erase_if(word, [](char c) { return c == '\'' || c == ',' || c == '_' || c == ';'; });
    if (word.ends_with("r-")) word.erase(word.size() - 2);
    if (!word.empty()) found.push_back(word);
  }
  return found;
}

std::vector<std::string> SpokenPhonemes(const std::string& text) {
  const testing::BinaryRun words = RunProgramBinaryWithInput("/bin/sed", {"-E", "-f", kSpeechScript}, text);
  EXPECT_EQ(words.exit_status, 0) << words.standard_error;
  return Phonemes(words.standard_output);
}

// `text` with every sign blanked: what its words say without the recipe.
std::string WithoutSigns(std::string text) {
  for (const std::string& sign : kSigns) {
    for (std::size_t at; (at = text.find(sign)) != std::string::npos;) text.replace(at, sign.size(), " ");
  }
  return text;
}

// The words that begin with `stem` (close is "kloUs" or "kloUz" by its place).
long Count(const std::vector<std::string>& words, const std::string& stem) {
  return std::count_if(words.begin(), words.end(), [&](const std::string& word) { return word.starts_with(stem); });
}

long Count(const std::string& text, const std::string& sign) {
  long count = 0;
  for (std::size_t at = text.find(sign); at != std::string::npos; at = text.find(sign, at + sign.size())) ++count;
  return count;
}

class SpeechRecipeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(kEspeak)) {
      if (std::getenv("CI") != nullptr) FAIL() << "CI must have espeak-ng";
      GTEST_SKIP() << "espeak-ng is not installed";
    }
  }
};

TEST_F(SpeechRecipeTest, EverySignOfTheCoursesFormulasIsHeard) {
  const std::vector<std::string> formulas = CourseFormulas();
  ASSERT_GT(formulas.size(), 50u);
  std::string text;
  // A blank line between them, so that espeak-ng reads each on its own.
  for (const std::string& formula : formulas) text += formula + "\n\n";
  const std::vector<std::string> heard = SpokenPhonemes(text);
  // The course's own words say some of these too ("ONE LESS THAN").
  const std::vector<std::string> said = Phonemes(WithoutSigns(text));
  struct Sign {
    std::vector<const char*> signs;
    const char* phonemes;  // the start of one word of what it is heard as
  };
  const Sign signs[] = {
      {{"-", "±"}, "maIn@s"},  // minus; plus or minus
      {{"("}, "oUp@n"},        // open bracket
      {{")"}, "kloU"},         // close bracket
      {{"/"}, "oUv3"},         // over
      {{"²"}, "skwe@d"},       // squared
      {{"√"}, "ru:t"},         // square root
      {{"π"}, "paI"},          // pi
      {{"<", "≤"}, "lEs"},     // less than (or equal to)
      {{">", "≥"}, "greIt3"},  // greater than (or equal to)
  };
  for (const Sign& sign : signs) {
    long written = 0;
    for (const char* each : sign.signs) written += Count(text, each);
    EXPECT_GT(written, 0) << "the course has no " << sign.signs[0];
    EXPECT_EQ(Count(heard, sign.phonemes), Count(said, sign.phonemes) + written)
        << sign.signs[0] << " heard as " << sign.phonemes;
  }
}

TEST_F(SpeechRecipeTest, TheIssuesExamplesAreHeardWholeAndHyphensStayHyphens) {
  struct Case {
    const char* text;
    std::vector<std::string> heard;
  };
  const Case cases[] = {
      {"IF X = -3", {"aIEf", "Eks", "i:kw@Lz", "maIn@s", "Tri:"}},
      {"Y = 2X - 1", {"waI", "i:kw@Lz", "tu:", "Eks", "maIn@s", "w0n"}},
      {"X^(A-B)", {"Eks", "t@", "D@", "paU3", "oUp@n", "brakI2t", "a#", "maIn@s", "bi:", "kloUs", "brakI2t"}},
      {"THE Y-AXIS", {"D@", "waIaksIs"}},
      {"A 3-4-5 TRIANGLE", {"a#", "Tri:", "daS", "fo@", "daS", "faIv", "traIaNg@L"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(SpokenPhonemes(std::string(c.text) + '\n'), c.heard);
  }
}

}  // namespace
}  // namespace tessalum
