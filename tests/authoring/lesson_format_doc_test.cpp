// The lesson-format reference is what authors write lessons from: each of
// its example lessons builds, checks clean and plays to its end, and the
// pictures after it show its screens; every command record is described,
// every picture it shows is there, and the tool's help points to it.
#include <gtest/gtest.h>

#include <fstream>

#include "authoring/lesson_check.h"
#include "authoring/lesson_pages.h"
#include "authoring/source_reader.h"
#include "lesson/record.h"
#include "tests/support/run_binary.h"

namespace tessalum::authoring {
namespace {

using ::tessalum::testing::WholeFile;

// Reads lesson-format.md afresh in each test that needs its text and searches it as plain text,
// without a Markdown parser. One test cuts out the lesson blocks and takes each through compiling,
// checking and playing; two more look for table rows, exact phrases and image links, so rewording
// the reference can fail them. The last one runs the lesson tool and reads its help.
const std::filesystem::path kDocs = TESSALUM_DOCS_DIR;

std::string Reference() { return WholeFile(kDocs / "lesson-format.md"); }

constexpr std::string_view kPictureStart = "](images/";

// A code block marked as a lesson, and the pictures that follow it before
// the next one: pictures of its screens.
struct Example {
  std::string lesson;
  std::vector<std::string> pictures;  // their names under docs/
};

std::vector<Example> Examples(const std::string& text) {
  constexpr std::string_view kOpen = "```lesson\n";
  std::vector<Example> examples;
  for (std::size_t at = text.find(kOpen); at != std::string::npos;) {
    at += kOpen.size();
    const std::size_t end = text.find("```", at);
    Example example{text.substr(at, end - at), {}};
    at = text.find(kOpen, end);
    for (std::size_t picture = text.find(kPictureStart, end); picture < at;
         picture = text.find(kPictureStart, picture + 1)) {
      const std::size_t name = picture + 2;
      example.pictures.push_back(text.substr(name, text.find(')', name) - name));
    }
    examples.push_back(std::move(example));
  }
  return examples;
}

// True when `picture` is one of the pictures that `pages` made in `folder`.
bool IsOneOfThePages(const std::filesystem::path& picture, const std::filesystem::path& folder) {
  const std::string bytes = WholeFile(picture);
  for (const auto& page : std::filesystem::directory_iterator(folder)) {
    if (page.path().extension() == ".png" && WholeFile(page.path()) == bytes) return true;
  }
  return false;
}

// And the pictures after it are pictures of its screens, as they are now.
TEST(LessonFormatDocTest, EveryExampleBuildsChecksCleanAndPlaysToItsEnd) {
  const std::vector<Example> examples = Examples(Reference());
  ASSERT_GE(examples.size(), 4u);
  for (const auto& [source, pictures] : examples) {
    const CompiledLesson lesson = CompileSource(source);
    ASSERT_TRUE(lesson.errors.empty()) << source << "\nline " << lesson.errors[0].line << ": "
                                       << lesson.errors[0].message;
    for (const Finding& finding : CheckLesson(lesson.bytes)) {
      ADD_FAILURE() << source << "\nrecord " << finding.record_no << ": " << finding.message;
    }
    testing::TemporaryFolder folder;
    std::ofstream(folder.path() / "BAA", std::ios::binary) << lesson.bytes;
    const PagesResult pages = WritePages(folder.path() / "BAA", folder.path() / "pages");
    EXPECT_EQ(pages.error, "") << source;
    EXPECT_EQ(pages.right_answers, pages.questions) << source;
    for (const std::string& picture : pictures) {
      EXPECT_TRUE(IsOneOfThePages(kDocs / picture, folder.path() / "pages"))
          << picture << " is no picture of the screens of\n"
          << source;
    }
  }
}

TEST(LessonFormatDocTest, EveryCommandRecordAndLimitIsDescribed) {
  const std::string text = Reference();
  for (const std::string_view tag : {tag::kPause, tag::kQuestionPrefix, tag::kAnswer, tag::kEnd, tag::kClear, tag::kTop,
                                     tag::kHome, tag::kPolyline, tag::kCircle, tag::kGrid, tag::kLabel}) {
    EXPECT_NE(text.find("| `" + std::string(tag) + "` |"), std::string::npos) << tag << " has its row in the table";
  }
  // One phrase holds a line break, so rewrapping that paragraph of the reference fails the test.
  for (const char* fact : {"offset from 260", "offset from **310**", "offset from\n28", "**45 questions**",
                           "**0 to 15**", "row 20", "**row 2**", "8 pixels", "7 pixels", "2.4 times"}) {
    EXPECT_NE(text.find(fact), std::string::npos) << fact;
  }
}

TEST(LessonFormatDocTest, EveryPictureItShowsIsThere) {
  const std::string text = Reference();
  int pictures = 0;
  for (std::size_t at = text.find(kPictureStart); at != std::string::npos; at = text.find(kPictureStart, at + 1)) {
    const std::size_t end = text.find(')', at);
    const std::string name = text.substr(at + 2, end - at - 2);
    EXPECT_TRUE(std::filesystem::is_regular_file(kDocs / name)) << name;
    ++pictures;
  }
  EXPECT_GE(pictures, 4);
}

TEST(LessonFormatDocTest, TheToolsHelpPointsToIt) {
  const auto run = testing::RunProgramBinary(TESSALUM_LESSON_TOOL, {"--help"});
  EXPECT_NE(run.standard_output.find("docs/lesson-format.md"), std::string::npos);
}

}  // namespace
}  // namespace tessalum::authoring
