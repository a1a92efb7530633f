// The speech recipe (the speech.sed that the build writes) says what the
// browser's live region says, and through espeak-ng's phoneme output (-x)
// every sign of the sample course's formulas is heard as its word.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/read_out/spoken_form.h"
#include "tests/support/run_binary.h"

namespace tessalum {
namespace {

using testing::RunProgramBinaryWithInput;

const std::filesystem::path kSpeechScript = TESSALUM_SPEECH_RECIPE;
const std::filesystem::path kEspeak = "/usr/bin/espeak-ng";

// The signs the recipe speaks.
const std::vector<std::string> kSigns = {"-", "(", ")", "/", "²", "√", "π", "<", ">", "≤", "≥", "±", "°"};

bool Alphanumeric(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

// The text lines of the sample course's sources that hold a sign of
// mathematics, where every '-' is a minus and every '/' a fraction bar: no
// '-' stands between two letters or digits or after a degree sign, where
// the recipe may take it for a hyphen, and no line names the keys Y/N.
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
        // The degree sign ends in byte B0 in UTF-8.
        const bool after_a_name = Alphanumeric(line[i - 1]) || line[i - 1] == '\xB0';
        joined = joined || (line[i] == '-' && after_a_name && Alphanumeric(line[i + 1]));
      }
      const bool mathematics = std::any_of(
          kSigns.begin(), kSigns.end(), [&](const std::string& sign) { return line.find(sign) != std::string::npos; });
      if (mathematics && !joined && line.find("Y/N") == std::string::npos) formulas.push_back(line);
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

std::string Recipe(const std::string& text) {
  const testing::BinaryRun words = RunProgramBinaryWithInput("/bin/sed", {"-E", "-f", kSpeechScript}, text);
  EXPECT_EQ(words.exit_status, 0) << words.standard_error;
  return words.standard_output;
}

std::vector<std::string> SpokenPhonemes(const std::string& text) { return Phonemes(Recipe(text)); }

struct SpokenCase {
  const char* line;
  const char* words;
};

TEST(SpokenFormTest, TheRecipeSaysWhatTheLiveRegionSaysEverySignInWords) {
  const SpokenCase cases[] = {
      {"IF X = -3, WHAT IS THE VALUE OF", "IF X = minus 3, WHAT IS THE VALUE OF"},
      {"   2X² - 5X + 1?", "2X squared minus 5X + 1?"},
      {"3(2M - N) - 2(M - 4N)?",
       "3 open bracket 2M minus N close bracket minus 2 open bracket M minus 4N close bracket ?"},
      {"(3X^2)^3 / X^4", "open bracket 3X to the power 2 close bracket to the power 3 over X to the power 4"},
      {"X^-A = 1/X^A", "X to the power minus A = 1 over X to the power A"},
      {"X³ AND ±3", "X cubed AND plus or minus 3"},
      {"|X - 3| < 2", "the absolute value of X minus 3 end of absolute value less than 2"},
      {"X ≤ 3, X ≥ 1, X ≠ 2, Y > 0", "X at most 3, X at least 1, X not equal to 2, Y greater than 0"},
      {"A = π · R²", "A = pi times R squared"},
      // Hyphens that join words and the numbers of a name.
      {"THE Y-AXIS, CROSS-MULTIPLY", "THE Y-AXIS, CROSS-MULTIPLY"},
      {"A 3-4-5 TRIANGLE", "A 3-4-5 TRIANGLE"},
      {"A 30°-60°-90° TRIANGLE", "A 30 degrees-60 degrees-90 degrees TRIANGLE"},
      {"X-1 AND 5-X", "X minus 1 AND 5 minus X"},
      // Keys, ratios and roots.
      {"QUIT Y/N", "QUIT Y or N"},
      {"3 : 5 AND 1 : √3 : 2", "3 to 5 AND 1 to the square root of 3 to 2"},
      {"3:5", "3 to 5"},
      {"STRATEGY: TEST A VALUE", "STRATEGY: TEST A VALUE"},
      {"3√34 AND √49 = 7", "3 times the square root of 34 AND the square root of 49 = 7"},
      {"(X+1)√2", "open bracket X+1 close bracket times the square root of 2"},
      // Letters of a segment or a term, not words.
      {"AB = 5 IF IT IS ON AN AXIS", "A B = 5 IF IT IS ON AN AXIS"},
      {"AX² + BX + C", "A X squared + B X + C"},
      {"AB² + BC² = AC²", "A B squared + B C squared = A C squared"},
      {"IS XY UP TO PQ?", "IS X Y UP TO P Q?"},
      {"THE BAA LESSON", "THE BAA LESSON"},
      {"Backspace = Back", "Backspace = Back"},
      {"", ""},
  };
  std::string lines;
  std::string words;
  for (const SpokenCase& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(SpokenForm(std::string(c.line) + '\n'), std::string(c.words) + '\n');
    lines += std::string(c.line) + '\n';
    words += std::string(c.words) + '\n';
  }
  EXPECT_EQ(SpokenForm(lines), words) << "line by line";
  EXPECT_EQ(Recipe(lines), words) << "the recipe";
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
      {{"<"}, "lEs"},          // less than
      {{"≤"}, "moUst"},        // at most
      {{">"}, "greIt3"},       // greater than
      {{"≥"}, "li:st"},        // at least
      {{"°"}, "dI2gri:z"},     // degrees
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
