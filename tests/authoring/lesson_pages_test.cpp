// Pictures of a lesson's prompts for its author.
#include "authoring/lesson_pages.h"

#include <gtest/gtest.h>

#include "authoring/display_image.h"
#include "tests/support/run_binary.h"
#include "tests/support/scenario.h"

namespace tessalum::authoring {
namespace {

using ::tessalum::testing::WholeFile;

using testing::LessonBytes;
using testing::TemporaryFolder;

int PngFiles(const std::filesystem::path& folder) {
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) count += entry.path().extension() == ".png";
  return count;
}

// Width and height from the PNG header.
std::pair<int, int> PngSize(const std::filesystem::path& path) {
  const std::string bytes = WholeFile(path);
  const auto number = [&](std::size_t at) {
    int value = 0;
    for (std::size_t i = at; i < at + 4; ++i) value = value * 256 + static_cast<unsigned char>(bytes.at(i));
    return value;
  };
  return {number(16), number(20)};
}

class LessonPagesTest : public ::testing::Test {
 protected:
  TemporaryFolder folder;
  std::filesystem::path pages = folder.path() / "pages";

  PagesResult Write(const std::vector<std::string_view>& records, int max_prompts = kMaxPrompts) {
    PagesOptions options;
    options.play.max_prompts = max_prompts;
    return WritePages(folder.Write("BAA", LessonBytes(records)), pages, options);
  }
};

TEST_F(LessonPagesTest, OnePicturePerPromptAndAnIndexInOrder) {
  // Prompts: the pause (record 2), the question and its verdict (record 5),
  // the end (record 7).
  const PagesResult result = Write({"PAGE ONE", ":RA", ":Q00", "WHICH?", ":RCD", "LAST PAGE", ":ET"});
  EXPECT_EQ(result.error, "");
  EXPECT_EQ(result.pictures, 4);
  EXPECT_EQ(PngFiles(pages), 4);
  const std::string index = WholeFile(pages / "index.html");
  const std::string captions[] = {"1. record 2: continue prompt", "2. record 5: question",
                                  "3. record 5: verdict, continue prompt", "4. record 7: end, continue prompt"};
  std::size_t at = 0;
  for (const std::string& caption : captions) {
    at = index.find("<figcaption>" + caption + "</figcaption>", at);
    ASSERT_NE(at, std::string::npos) << caption << " in order in\n" << index;
  }
  for (const char* name : {"page-001.png", "page-002.png", "page-003.png", "page-004.png"}) {
    EXPECT_NE(index.find(std::string("src=\"") + name + "\""), std::string::npos) << name;
    EXPECT_EQ(PngSize(pages / name), std::make_pair(1280, 960)) << name;
  }
}

TEST_F(LessonPagesTest, EveryQuestionIsAnsweredWithItsLetter) {
  const PagesResult result = Write({":Q00", "ONE", ":RCB", ":Q03", "TWO", ":RCE", ":ET"});
  EXPECT_EQ(result.error, "");
  EXPECT_EQ(result.pictures, 5);
  EXPECT_EQ(result.questions, 2);
  EXPECT_EQ(result.right_answers, 2);
}

TEST_F(LessonPagesTest, AnAnswerLetterThatCannotBeTypedStillGoesOn) {
  const PagesResult result = Write({":Q00", "ONE", ":RCb", ":ET"});
  EXPECT_EQ(result.error, "");
  EXPECT_EQ(result.pictures, 3);
  EXPECT_EQ(result.right_answers, 0);
}

TEST_F(LessonPagesTest, PicturesOfAnEarlierRunAreReplaced) {
  Write({":RA", ":RA", ":RA", ":ET"});
  folder.Write("pages/notes.txt", "MINE");
  const PagesResult result = Write({":ET"});
  EXPECT_EQ(result.pictures, 1);
  EXPECT_EQ(PngFiles(pages), 1);
  EXPECT_TRUE(std::filesystem::exists(pages / "notes.txt")) << "other files stay";
}

TEST_F(LessonPagesTest, ALessonWithoutAnEndRecordStops) {
  const PagesResult result = Write({"ONLY A PAGE", ":RA"});
  EXPECT_NE(result.error, "");
  // The pause's screen, and the screen where the lesson stopped.
  EXPECT_EQ(result.pictures, 2);
  EXPECT_NE(WholeFile(pages / "index.html").find("The lesson stopped"), std::string::npos);
}

TEST_F(LessonPagesTest, AnUnrecognisedCommandStopsAtItsRecord) {
  const PagesResult result = Write({"TEXT", ":RA", ":XY", ":ET"});
  EXPECT_NE(result.error.find("record 3"), std::string::npos) << result.error;
  // The page before it, and the screen it stopped on, named by its record.
  EXPECT_EQ(result.pictures, 2);
  EXPECT_NE(WholeFile(pages / "index.html").find("2. record 3: stopped: "), std::string::npos);
}

TEST_F(LessonPagesTest, ALessonThatGoesOnTooLongIsStopped) {
  // Pause records alone: every page is empty and the text never runs off
  // the screen.
  const PagesResult result = Write({":RA", ":RA", ":RA", ":RA", ":RA", ":ET"}, 3);
  EXPECT_NE(result.error.find("stopped after 3 prompts"), std::string::npos) << result.error;
  EXPECT_EQ(result.pictures, 3);
  EXPECT_EQ(PngFiles(pages), 3);
}

// Grey on the cell boundaries, brighter every 10 columns and 5 rows; lit
// pixels stay white and the insides of cells stay as they were.
TEST(CellGridTest, BoundariesInGreyOverTheBlackOnly) {
  Screen screen;
  screen.DrawLine(0, 40, 639, 40);  // canvas line 40: the top of row 6
  GreyImage picture = DisplayImage(screen);
  OverlayCellGrid(picture);
  const auto at = [&](int x, int y) {
    return static_cast<int>(picture.pixels[static_cast<std::size_t>(y * 1280 + x)]);
  };
  EXPECT_EQ(at(16, 10), 72);    // column 1's right edge
  EXPECT_EQ(at(160, 10), 150);  // column 10's
  EXPECT_EQ(at(20, 39), 72);    // the top of row 2: canvas line 8, display line 39
  EXPECT_EQ(at(20, 192), 255);  // the line drawn on the top of row 6
  EXPECT_EQ(at(20, 20), 0);     // inside a cell
  EXPECT_EQ(at(20, 154), 72);   // the top of row 5: canvas line 32's first display line
  EXPECT_EQ(at(20, 153), 0);    // the last of canvas line 31
  EXPECT_EQ(at(20, 384), 150);  // the top of row 11, after ten rows: canvas line 80
}

}  // namespace
}  // namespace tessalum::authoring
