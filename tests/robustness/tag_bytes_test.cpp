// Every byte that can follow the colon of a command record, in column 2 and,
// after the letters that begin known tags, in column 3. A record whose tag is
// in the lesson vocabulary plays; any other ends the run on the fatal path
// with the tag in the report, its unprintable bytes written in hex.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>

#include "tests/robustness/outcome.h"
#include "tests/support/scenario.h"

namespace tessalum {
namespace {

using testing::kContinuePromptRow;
using testing::kQuestionPromptRow;

// The tags that lessons are written with, apart from the question record,
// which any third byte may follow.
const std::set<std::string> kVocabulary = {":ET", ":RA", ":RC", ":SB", ":SC", ":SD", ":SF", ":SG", ":SH", ":SP"};

std::string Shown(const std::string& tag) {
  std::string shown;
  for (unsigned char c : tag) {
    if (c >= 32 && c < 127) {
      shown.push_back(static_cast<char>(c));
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
      shown += escaped;
    }
  }
  return shown;
}

// The record with this tag and blank fields, then an end record, played
// with no keys after the menu's.
testing::Expected ExpectedFor(const std::string& tag) {
  if (tag == ":SH") {
    // A label with a blank row field is placed on row 0, above the screen.
    return testing::FatalInBaa("record 1: cursor position row 0, column 28 is outside the 25 by 80 screen");
  }
  if (tag == ":RC") return testing::Plays({{22, kQuestionPromptRow}});
  if (kVocabulary.contains(tag) || tag.starts_with(":Q")) return testing::Plays({{22, kContinuePromptRow}});
  return testing::FatalEndInBaa("record 1: unrecognised command '" + Shown(tag) + "'");
}

void ExpectTagOutcome(const std::string& tag) {
  testing::Scenario scenario;
  const std::string record = tag + std::string(37, ' ');
  scenario.WriteLesson("BAA", {record, ":ET"});
  scenario.Run("B A");
  testing::ExpectRun(scenario.end(), scenario.screen(), ExpectedFor(tag), "tag '" + Shown(tag) + "'");
}

TEST(TagBytesTest, EveryByteInColumn2) {
  for (int byte = 0; byte < 256; ++byte) ExpectTagOutcome({':', static_cast<char>(byte), ' '});
}

TEST(TagBytesTest, EveryByteInColumn3AfterTheLettersOfKnownTags) {
  for (char second : {'E', 'Q', 'R', 'S'}) {
    for (int byte = 0; byte < 256; ++byte) ExpectTagOutcome({':', second, static_cast<char>(byte)});
  }
}

}  // namespace
}  // namespace tessalum
