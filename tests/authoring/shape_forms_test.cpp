// The ready-made shapes of the author's forms, read back from the canvas of
// the lesson they build as it plays: where their lines lie, that they look
// right on the stretched pixels, the numbers of a number line centred under
// their ticks, and the errors they report.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include "authoring/lesson_check.h"
#include "authoring/lesson_screens.h"
#include "authoring/source_reader.h"
#include "tests/authoring/source_error_cases.h"
#include "tests/support/run_binary.h"
#include "tests/support/screen_probe.h"

namespace tessalum::authoring {
namespace {

// The screen at the first prompt of `page` (":ET" follows), which must build
// and check clean.
Screen FirstScreen(const std::string& page) {
  const CompiledLesson lesson = CompileSource(page + ":ET\n");
  EXPECT_TRUE(lesson.errors.empty()) << page << (lesson.errors.empty() ? "" : lesson.errors[0].message);
  for (const Finding& finding : CheckLesson(lesson.bytes)) ADD_FAILURE() << page << finding.message;
  tessalum::testing::TemporaryFolder folder;
  const std::filesystem::path file = folder.Write("BAA", lesson.bytes);
  LessonScreens screens = PlayForScreens(file, {});
  EXPECT_FALSE(screens.shots.empty()) << screens.error;
  return screens.shots.empty() ? Screen() : screens.shots.front().screen;
}

int LitIn(const Screen& screen, int x0, int y0, int x1, int y1) {
  return tessalum::testing::LitPixels(screen, x0, y0, x1, y1);
}

// The lit pixels of canvas row y from x0 to x1, as their x.
std::vector<int> LitColumns(const Screen& screen, int y, int x0, int x1) {
  std::vector<int> lit;
  for (int x = x0; x <= x1; ++x) {
    if (screen.PixelLit(x, y)) lit.push_back(x);
  }
  return lit;
}

TEST(ShapeFormsTest, ADotIsFilledOrARingAroundItsCentre) {
  const Screen filled = FirstScreen("@dot (400,60)\n");
  const Screen open = FirstScreen("@dot (400,60) open\n");
  EXPECT_TRUE(filled.PixelLit(400, 60));
  EXPECT_FALSE(open.PixelLit(400, 60));
  for (const Screen* dot : {&filled, &open}) {
    EXPECT_TRUE(dot->PixelLit(394, 60) && dot->PixelLit(406, 60)) << "12 pixels across";
    EXPECT_TRUE(dot->PixelLit(400, 58) && dot->PixelLit(400, 62)) << "5 pixels down, as tall as it is wide when seen";
    EXPECT_EQ(LitIn(*dot, 380, 50, 420, 70), LitIn(*dot, 394, 58, 406, 62)) << "nothing outside it";
  }
  // Every row of the filled dot lit from end to end, the middle one 13 across.
  for (int y = 58; y <= 62; ++y) {
    const std::vector<int> lit = LitColumns(filled, y, 380, 420);
    ASSERT_GE(lit.size(), 7u) << y;
    EXPECT_EQ(lit.back() - lit.front() + 1, static_cast<int>(lit.size())) << "row " << y << " has a gap";
  }
  EXPECT_EQ(LitColumns(filled, 60, 380, 420).size(), 13u);
  EXPECT_EQ(LitColumns(open, 60, 380, 420), (std::vector<int>{394, 406})) << "the ring's sides";
}

TEST(ShapeFormsTest, AnArrowEndsInTwoBarbsAtItsTip) {
  const Screen arrow = FirstScreen("@arrow (350,60) (450,60)\n");
  EXPECT_EQ(LitColumns(arrow, 60, 300, 500).size(), 101u) << "the shaft from end to end";
  // The barbs run back from the tip, above and below the shaft, within 8 pixels.
  EXPECT_GT(LitIn(arrow, 442, 56, 449, 59), 0);
  EXPECT_GT(LitIn(arrow, 442, 61, 449, 64), 0);
  EXPECT_EQ(LitIn(arrow, 350, 55, 440, 59) + LitIn(arrow, 350, 61, 440, 65), 0) << "no barb at the tail";
  EXPECT_EQ(LitIn(arrow, 451, 50, 470, 70), 0) << "nothing past the tip";
  const Screen thick = FirstScreen("@arrow (350,60) (450,60) thick\n");
  EXPECT_EQ(LitColumns(thick, 61, 352, 440).size(), 89u) << "a thick shaft is two rows";
}

TEST(ShapeFormsTest, TickMarksCrossTheMiddleOfTheirSide) {
  const Screen one = FirstScreen("@line (350,100) (450,100)\n@tick (350,100) (450,100)\n");
  EXPECT_EQ(LitColumns(one, 98, 350, 450), std::vector<int>{400});
  const Screen three = FirstScreen("@line (350,100) (450,100)\n@tick (350,100) (450,100) 3\n");
  EXPECT_EQ(LitColumns(three, 98, 350, 450), (std::vector<int>{396, 400, 404}));
  // Across an upright side, the mark is level: 8 pixels wide about its middle.
  const Screen upright = FirstScreen("@line (400,40) (400,140)\n@tick (400,40) (400,140)\n");
  EXPECT_EQ(LitColumns(upright, 90, 390, 410), (std::vector<int>{396, 397, 398, 399, 400, 401, 402, 403, 404}));
}

TEST(ShapeFormsTest, CornerMarksLookRightOnTheStretchedPixels) {
  // A right angle at A, between the level side to B and the upright side to C.
  const std::string triangle = "@point A (340,150)\n@point B (540,150)\n@point C (340,72)\n@line A B C A\n";
  const Screen right_angle = FirstScreen(triangle + "@right-angle B A C\n");
  // Seen as a square 12 on a side: 12 pixels across, 12 / 2.4 = 5 up.
  EXPECT_TRUE(right_angle.PixelLit(352, 145) && right_angle.PixelLit(346, 145) && right_angle.PixelLit(352, 148));
  EXPECT_EQ(LitIn(right_angle, 341, 140, 360, 149), LitIn(right_angle, 341, 145, 352, 149)) << "nothing beyond it";
  const Screen arc = FirstScreen(triangle + "@angle C A B\n");
  // An arc of radius 20 as seen: 20 across on the level side, 20 / 2.4 = 8 up on the upright one.
  EXPECT_TRUE(arc.PixelLit(360, 150) && arc.PixelLit(340, 142));
  for (int y = 142; y < 150; ++y) {
    const std::vector<int> lit = LitColumns(arc, y, 341, 400);
    ASSERT_FALSE(lit.empty()) << y;
    const double seen_radius = std::hypot(lit.front() - 340, (150 - y) * 2.4);
    EXPECT_NEAR(seen_radius, 20, 2.5) << "row " << y;
  }
}

TEST(ShapeFormsTest, ACircleOfAnyCentreAndRadiusLooksRound) {
  const Screen circle = FirstScreen("@circle (500,100) radius 60\n");
  // 60 across, 60 / 2.4 = 25 up and down.
  EXPECT_TRUE(circle.PixelLit(440, 100) && circle.PixelLit(560, 100));
  EXPECT_TRUE(circle.PixelLit(500, 75) && circle.PixelLit(500, 125));
  EXPECT_FALSE(circle.PixelLit(500, 100)) << "a circle, not the fixed circle's diameter";
  for (int y = 0; y < 160; ++y) {
    for (int x = 400; x < Screen::kWidth; ++x) {
      if (!circle.PixelLit(x, y)) continue;
      EXPECT_NEAR(std::hypot(x - 500, (y - 100) * 2.4), 60, 3.5) << x << "," << y;
    }
  }
  const Screen two = FirstScreen("@circle (400,60) radius 20\n@circle (560,140) radius 30\n");
  EXPECT_TRUE(two.PixelLit(380, 60) && two.PixelLit(590, 140)) << "two circles on one page";
}

TEST(ShapeFormsTest, DashedAndThickLines) {
  const Screen dashed = FirstScreen("@dashed (350,60) (550,60)\n");
  const std::vector<int> dashes = LitColumns(dashed, 60, 340, 560);
  ASSERT_FALSE(dashes.empty());
  EXPECT_EQ(dashes.front(), 350);
  EXPECT_EQ(dashes.back(), 550);
  EXPECT_GT(dashes.size(), 201 * 6 / 10u) << "dashes of about 6, gaps of about 4";
  EXPECT_LT(dashes.size(), 201 * 8 / 10u);
  int gaps = 0;
  for (std::size_t i = 1; i < dashes.size(); ++i) gaps += dashes[i] - dashes[i - 1] > 1 ? 1 : 0;
  EXPECT_NEAR(gaps, 19, 1);
  const Screen level = FirstScreen("@thick (350,60) (550,60)\n");
  EXPECT_EQ(LitColumns(level, 60, 340, 560).size(), 201u);
  EXPECT_EQ(LitColumns(level, 61, 340, 560).size(), 201u) << "level: the row below as well";
  const Screen upright = FirstScreen("@thick (400,40) (400,140)\n");
  EXPECT_EQ(LitColumns(upright, 90, 390, 410), (std::vector<int>{400, 401})) << "upright: the column right of it";
}

// The middle x of a character's lit pixels in its cell.
double CharacterMiddle(const Screen& screen, int row, int column) {
  int sum = 0;
  int count = 0;
  for (int y = (row - 1) * 8; y < row * 8; ++y) {
    for (int x = (column - 1) * 8; x < column * 8; ++x) {
      if (!screen.PixelLit(x, y)) continue;
      sum += x;
      ++count;
    }
  }
  return count == 0 ? -1 : static_cast<double>(sum) / count;
}

TEST(ShapeFormsTest, ANumberLinesNumbersAreCentredUnderTheirTicks) {
  const Screen line = FirstScreen("@numberline (330,60) (630,60) from -5 to 5\n");
  // The ticks: the lit pixels of the row above the line, apart from the arrowheads at its ends.
  const std::vector<int> ticks = LitColumns(line, 58, 340, 620);
  ASSERT_EQ(ticks.size(), 11u);
  for (std::size_t i = 0; i < ticks.size(); ++i) {
    EXPECT_EQ(ticks[i] % 8, 3) << "tick " << i << " under the middle of the digits of a cell";
    if (i > 0) {
      EXPECT_EQ(ticks[i] - ticks[i - 1], ticks[1] - ticks[0]) << "evenly spaced";
    }
  }
  // Each number's digit in the tick's cell, centred on it within the glyph's own half pixel; a
  // minus sign left of it. The numbers stand in the row under the ticks.
  const int row = 9;
  for (int value = -5; value <= 5; ++value) {
    const int tick = ticks[static_cast<std::size_t>(value + 5)];
    const int column = tick / 8 + 1;
    EXPECT_EQ(tessalum::testing::CharactersAt(line, row, column, column), std::to_string(std::abs(value))) << value;
    EXPECT_NEAR(CharacterMiddle(line, row, column), tick, 1.0) << value;
    EXPECT_EQ(tessalum::testing::CharactersAt(line, row, column - 1, column - 1), value < 0 ? "-" : " ") << value;
  }
  EXPECT_EQ(LitIn(line, 330, 50, 630, 55), 0) << "nothing above the ticks";
}

TEST(ShapeFormsTest, ANumberLinesUnitsPlaceADotAndAnArrowOnItsNumbers) {
  const Screen line = FirstScreen(
      "@numberline (330,60) (630,60) from -5 to 5\n"
      "@dot {-2,0} open\n@arrow {-2,0} {5,0} thick\n");
  const std::vector<int> ticks = LitColumns(line, 57, 340, 620);
  ASSERT_EQ(ticks.size(), 11u);
  // The open dot's ring about the tick of -2: its row above the line is lit 3 to each side.
  EXPECT_TRUE(line.PixelLit(ticks[3] - 3, 58) && line.PixelLit(ticks[3] + 3, 58));
  EXPECT_EQ(LitColumns(line, 61, ticks[3] + 7, ticks[10] - 8).size(),
            static_cast<std::size_t>(ticks[10] - 8 - ticks[3] - 7 + 1))
      << "the thick shaft from -2 on to 5";
  EXPECT_EQ(LitColumns(line, 61, ticks[0], ticks[3] - 7), (std::vector<int>{ticks[0], ticks[1], ticks[2]}))
      << "left of -2 only the ticks";
}

TEST(ShapeFormsTest, NumbersCanBeGivenToEveryNthTick) {
  const Screen line = FirstScreen("@numberline (330,60) (630,60) from 0 to 20 every 5\n");
  EXPECT_EQ(tessalum::testing::CharactersAt(line, 9, 42, 80).find_first_not_of(" 05 10 15 20"), std::string::npos);
  const std::vector<int> ticks = LitColumns(line, 58, 340, 620);
  ASSERT_EQ(ticks.size(), 21u);
  // "10" has two digits: its first stands under the tick, its second right of it.
  EXPECT_EQ(tessalum::testing::CharactersAt(line, 9, ticks[10] / 8 + 1, ticks[10] / 8 + 2), "10");
}

TEST(ShapeFormsTest, ErrorsSayWhatIsWrong) {
  const testing::SourceErrorCase cases[] = {
      {"@dot (100,60)\n", 1, "a point of the dot (97,58) is outside the pixels it can lie on: x 161 to 639"},
      {"@dot (400,60) hollow\n", 1, "'hollow' is left over"},
      {"@arrow (350,60) (350,60)\n", 1, "@arrow needs 2 different points"},
      {"@tick (350,60) (450,60) 4\n", 1, "1, 2 or 3 marks"},
      {"@angle (350,60) (350,60) (450,60)\n", 1, "@angle needs 3 different points"},
      {"@right-angle (350,60) (400,60)\n", 1, "a point is (X,Y)"},
      {"@circle (400,60) radius 0\n", 1, "a whole number from 1 to 639"},
      {"@circle (400,60) radius 640\n", 1, "a whole number from 1 to 639"},
      // Far past the screen a number is still a place outside it, never an int's overflow.
      {"@dot (99999999999,60)\n", 1, "a point of the dot (999997,58) is outside"},
      {"@numberline (330,60) (630,60) from -99999999999 to 99999999999\n", 1, "need a line at least"},
      {"@circle (400,100) radius 300\n", 1, "a point of the circle"},
      {"@circle (400,60) across 30\n", 1, "no point is named 'across'"},
      {"@dashed (350,60)\n", 1, "a point is (X,Y)"},
      {"@thick (350,60) (350,60)\n", 1, "@thick needs 2 different points"},
      {"@numberline (330,60) (630,60) -5 5\n", 1, "@numberline LEFT RIGHT from FIRST to LAST [every N]"},
      {"@numberline (330,60) (630,60) from 5 to -5\n", 1, "from a smaller to a larger one"},
      {"@numberline (330,60) (430,60) from -20 to 20\n", 1,
       "the numbers -20 to 20 need a line at least 336 pixels long, a cell for each (it is 100)"},
      {"@numberline (330,60) (630,60) from -10 to 10\n", 1,
       "the numbers -10 and -9 run into each other: make the line longer, or number fewer ticks with 'every'"},
      {"@numberline (330,60) (630,60) from 0 to 10 every 0\n", 1, "numbered every 1 or more"},
      {"@numberline (330,60) (630,60) from 0 to 2.5\n", 1, "whole numbers"},
  };
  testing::ExpectEachGivesItsError(cases);
}

}  // namespace
}  // namespace tessalum::authoring
