#include "lesson/figures.h"

#include <gtest/gtest.h>

#include <set>

#include "tests/support/screen_probe.h"

namespace tessalum {
namespace {

using testing::LitPixels;
using Pixel = std::pair<int, int>;

class FiguresTest : public ::testing::Test {
 protected:
  Screen screen;
  Screen reference;

  std::set<Pixel> Lit(const Screen& of) const {
    std::set<Pixel> pixels;
    for (int y = 0; y < Screen::kHeight; ++y) {
      for (int x = 0; x < Screen::kWidth; ++x) {
        if (of.PixelLit(x, y)) pixels.insert({x, y});
      }
    }
    return pixels;
  }

  // The figure must light exactly the pixels of these lines.
  void ExpectExactly(std::initializer_list<std::array<int, 4>> lines) {
    for (const auto& line : lines) reference.DrawLine(line[0], line[1], line[2], line[3]);
    EXPECT_EQ(Lit(screen), Lit(reference));
  }
};

TEST_F(FiguresTest, PolylineStopsAtTheFirstRepeatedPoint) {
  struct Case {
    std::string record;
    std::vector<std::array<int, 4>> lines;
  };
  const std::vector<Case> cases = {
      {":SP020150120040200150200150", {{280, 150, 380, 40}, {380, 40, 460, 150}}},
      {":SP020150120040120040999999", {{280, 150, 380, 40}}},
      {":SP020150120040200150020150", {{280, 150, 380, 40}, {380, 40, 460, 150}, {460, 150, 280, 150}}},
      {":SP020150120040", {{280, 150, 380, 40}, {380, 40, 260, 0}}},
      {":SP  0  0  0  0", {{260, 0, 260, 0}}},
  };
  for (const Case& c : cases) {
    screen.ClearScreen();
    reference.ClearScreen();
    std::string record = c.record;
    record.resize(40, ' ');
    DrawPolyline(screen, record);
    for (const auto& line : c.lines) reference.DrawLine(line[0], line[1], line[2], line[3]);
    EXPECT_EQ(Lit(screen), Lit(reference)) << c.record;
  }
}

TEST_F(FiguresTest, TheStopTestComparesNumbersBeforeTheOffsetIsAdded) {
  // Point 3 written as "20 " and point 2 as "020" read the same.
  std::string record = ":SP000000020100 20100999999";
  record.resize(40, ' ');
  DrawPolyline(screen, record);
  ExpectExactly({{260, 0, 280, 100}});
}

TEST_F(FiguresTest, FixedCircleSpansItsEllipse) {
  DrawFixedCircle(screen);
  EXPECT_TRUE(screen.PixelLit(412, 54));
  EXPECT_TRUE(screen.PixelLit(508, 54));
  EXPECT_TRUE(screen.PixelLit(460, 34));
  EXPECT_TRUE(screen.PixelLit(460, 74));
  EXPECT_EQ(LitPixels(screen, 0, 0, 639, 199), LitPixels(screen, 412, 34, 508, 74));
}

// The lit pixels of canvas line y, or of pixel column x, in order.
std::vector<int> LitOnLine(const Screen& screen, int y) {
  std::vector<int> lit;
  for (int x = 0; x < Screen::kWidth; ++x) {
    if (screen.PixelLit(x, y)) lit.push_back(x);
  }
  return lit;
}
std::vector<int> LitInColumn(const Screen& screen, int x) {
  std::vector<int> lit;
  for (int y = 0; y < Screen::kHeight; ++y) {
    if (screen.PixelLit(x, y)) lit.push_back(y);
  }
  return lit;
}

// A grid's upright lines from x 260 every 7 pixels to 456, and its vertical axis at 290.
const std::vector<int> kUprightsFrom260To456 = {260, 267, 274, 281, 288, 290, 295, 302, 309, 316,
                                                323, 330, 337, 344, 351, 358, 365, 372, 379, 386,
                                                393, 400, 407, 414, 421, 428, 435, 442, 449, 456};

TEST_F(FiguresTest, AGridAMultipleOf7WideHasAVerticalLineAtItsRightEdge) {
  // Axes at x 290 and y 102; left 260, right 456 (196 wide), top 20, bottom 180.
  DrawGrid(screen, ":SG030102000146020180");
  // Between two level lines, only the upright ones and the vertical axis.
  EXPECT_EQ(LitOnLine(screen, 21), kUprightsFrom260To456);
  // Between two upright lines, only the level ones and the horizontal axis.
  const std::vector<int> levels = {20,  28,  36,  44,  52,  60,  68,  76,  84,  92,  100,
                                   102, 108, 116, 124, 132, 140, 148, 156, 164, 172, 180};
  EXPECT_EQ(LitInColumn(screen, 262), levels);
  EXPECT_EQ(LitInColumn(screen, 456).front(), 20) << "the right edge's line runs from the top";
  EXPECT_EQ(LitInColumn(screen, 456).back(), 180) << "to the bottom";
}

TEST_F(FiguresTest, AGridNotAMultipleOf7WideEndsItsUprightLinesBeforeItsRightEdge) {
  // As above but 200 wide, to 460, with the horizontal axis on a level line.
  DrawGrid(screen, ":SG030100000150020180");
  EXPECT_EQ(LitOnLine(screen, 21), kUprightsFrom260To456);
  EXPECT_EQ(LitOnLine(screen, 20).front(), 260);
  EXPECT_EQ(LitOnLine(screen, 20).back(), 460) << "the level lines reach the right edge";
  EXPECT_EQ(LitInColumn(screen, 262).size(), 21u) << "the axis lies on a level line";
}

TEST_F(FiguresTest, GridWithTopBelowBottomHasOnlyVerticalLines) {
  DrawGrid(screen, ":SG010050000030100040");
  // top 100, bottom 40: no horizontal line, verticals from 100 to 40.
  std::vector<std::array<int, 4>> lines;
  for (int x = 260; x <= 340; x += 7) lines.push_back({x, 100, x, 40});
  lines.push_back({260, 50, 340, 50});
  lines.push_back({270, 100, 270, 40});
  for (const auto& line : lines) reference.DrawLine(line[0], line[1], line[2], line[3]);
  EXPECT_EQ(Lit(screen), Lit(reference));
}

TEST_F(FiguresTest, GridPastTheRightEdgeRepeatsItsLastLinesAt639) {
  DrawGrid(screen, ":SG000010000350000020");
  EXPECT_EQ(LitPixels(screen, 639, 0, 639, 20), 21);
  EXPECT_EQ(LitPixels(screen, 0, 21, 639, 199), 0);
  EXPECT_TRUE(screen.PixelLit(638, 0));
}

}  // namespace
}  // namespace tessalum
