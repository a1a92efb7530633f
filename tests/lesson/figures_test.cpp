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

TEST_F(FiguresTest, GridDrawsItsLinesAndAxes) {
  DrawGrid(screen, ":SG030100000150020180");
  std::vector<std::array<int, 4>> lines;
  for (int y = 20; y <= 180; y += 8) lines.push_back({260, y, 460, y});
  for (int x = 260; x <= 460; x += 7) lines.push_back({x, 20, x, 180});
  lines.push_back({260, 100, 460, 100});
  lines.push_back({290, 20, 290, 180});
  for (const auto& line : lines) reference.DrawLine(line[0], line[1], line[2], line[3]);
  EXPECT_EQ(Lit(screen), Lit(reference));
  EXPECT_TRUE(screen.PixelLit(456, 21)) << "the last vertical line";
  EXPECT_FALSE(screen.PixelLit(460, 21)) << "no vertical line at the right edge";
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
