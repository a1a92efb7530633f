// The sample course played through by `tessalum --text`, each lesson once:
// each text line of a lesson's source is read at least as often as the
// source holds it, so no page or question loses a row because the screen
// before held the same row (question 3 of BCC begins as question 2 does).
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "common/read_out/row_lines.h"
#include "tests/support/run_binary.h"
#include "tests/text/expected_text.h"

namespace tessalum {
namespace {

using testing::Decoded;
using testing::RunProgramBinaryWithInput;

const std::filesystem::path kCourse = TESSALUM_COURSE_DIR;
const std::filesystem::path kSources = TESSALUM_SOURCE_DIR "/course";

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  return lines;
}

std::string WithoutTrailingBlanks(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// How often each text record of a lesson source holds each text, leaving out
// blank records, rows of decoration and records written with escapes, which
// do not read as written.
std::map<std::string, int> SourceTexts(const std::string& lesson) {
  std::map<std::string, int> texts;
  std::ifstream source(kSources / (lesson + ".lesson"));
  for (std::string line; std::getline(source, line);) {
    if (!line.starts_with('|')) continue;
    const std::string text = WithoutTrailingBlanks(line.substr(1));
    if (text.find_first_not_of(" *═") == std::string::npos || text.find('\\') != std::string::npos) continue;
    ++texts[text];
  }
  return texts;
}

struct Lesson {
  const char* name;
  const char* menu_keys;  // from the main menu to the lesson
};

// The lines read while the lesson that `menu_keys` choose plays once: from
// the detail menu that starts it to that menu again. At a question one of A
// to E is the answer and the others are refused after it; at a page the
// letters are refused and Space turns it: so the cycle of keys goes through
// every page and question whatever the answers, and what it types after the
// lesson's end is not looked at.
std::map<std::string, int> HeardOnce(const std::string& menu_keys) {
  std::string input = menu_keys;
  for (int i = 0; i < 150; ++i) input += " A B C D E <Space>";
  const testing::BinaryRun run = RunProgramBinaryWithInput(TESSALUM_BINARY, {"--text"}, input + '\n', kCourse);
  EXPECT_EQ(run.exit_status, 0) << run.standard_error;
  std::map<std::string, int> heard;
  int menus = 0;
  for (const std::string& line : Lines(run.standard_output)) {
    if (line.find("Detail Menu") != std::string::npos && ++menus == 2) return heard;
    if (menus == 1) ++heard[line];
  }
  ADD_FAILURE() << "the lesson did not end";
  return heard;
}

TEST(TextCourseTest, EveryPageAndQuestionOfTheSampleCourseIsReadWithAllItsRows) {
  const Lesson lessons[] = {{"AA", "A A"}, {"AB", "A B"}, {"BAA", "B A"}, {"BBB", "B B"}, {"BCC", "B C"}};
  for (const Lesson& lesson : lessons) {
    SCOPED_TRACE(lesson.name);
    std::map<std::string, int> heard = HeardOnce(lesson.menu_keys);
    const std::map<std::string, int> texts = SourceTexts(lesson.name);
    ASSERT_GT(texts.size(), 50u);
    for (const auto& [text, count] : texts) {
      // As the read-out writes the row: the Back key named, a long row parted.
      for (const std::string& line : Lines(RowLines(Decoded(text))))
        EXPECT_GE(heard[line], count) << '"' << text << '"';
    }
  }
}

}  // namespace
}  // namespace tessalum
