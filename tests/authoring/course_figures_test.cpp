// The sample course's figures read as a student sees them on a 4:3 screen,
// where a canvas pixel is 2.4 times as tall as it is wide: slopes on grids,
// triangles drawn to scale, labels that name what the text names, and the
// sample score laid out as a score.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <numbers>

#include "lesson/record.h"
#include "tests/authoring/course_lessons.h"

namespace tessalum::authoring {
namespace {

using namespace ::tessalum::authoring::testing;

constexpr double kPixelAspect = 2.4;  // (3 / 200) / (4 / 640)
constexpr int kGridStepX = 7;
constexpr int kGridStepY = 8;
const char* const kLessons[] = {"AA", "AB", "BAA", "BBB", "BCC"};

bool Is(std::string_view record, std::string_view tag) { return FieldText(record, field::kTag) == tag; }

struct Point {
  double x = 0;
  double y = 0;
};

Point CanvasPoint(std::string_view record, int index) {
  return {FieldNumber(record, field::kPointX[index]) + kFigureLeft, FieldNumber(record, field::kPointY[index])};
}

// Where a point appears, in units of a canvas pixel's width.
Point Seen(Point canvas) { return {canvas.x, canvas.y * kPixelAspect}; }

struct Label {
  int row = 0;
  int column = 0;
  std::string text;
  Point centre;  // on the canvas
};

std::vector<Label> Labels(const Page& page) {
  std::vector<Label> labels;
  for (const std::string& record : page) {
    if (!Is(record, tag::kLabel)) continue;
    Label label{FieldWhole(record, field::kLabelRow),
                FieldWhole(record, field::kLabelColumnOffset) + kLabelColumnOrigin,
                Trimmed(FieldText(record, field::kLabelText)),
                {}};
    label.centre = {8.0 * (label.column - 1) + 4.0 * static_cast<double>(label.text.size()), 8.0 * label.row - 4.0};
    labels.push_back(label);
  }
  return labels;
}

std::string PageText(const Page& page) {
  std::string text;
  for (const std::string& record : page) {
    if (!IsCommandRecord(record)) text += Trimmed(record) + "\n";
  }
  return text;
}

struct Grid {
  int axis_x, axis_y, left, right, top, bottom;
};

Grid GridOf(std::string_view record) {
  return {FieldWhole(record, field::kVerticalAxisX) + kFigureLeft,
          FieldWhole(record, field::kHorizontalAxisY),
          FieldWhole(record, field::kGridLeft) + kFigureLeft,
          FieldWhole(record, field::kGridRight) + kGridRightEdgeOrigin,
          FieldWhole(record, field::kGridTop),
          FieldWhole(record, field::kGridBottom)};
}

// Every page that draws a grid, with the lesson it is in.
struct GridPage {
  std::string lesson;
  Page page;
  Grid grid;
};

std::vector<GridPage> GridPages() {
  std::vector<GridPage> found;
  for (const char* lesson : kLessons) {
    for (const Page& page : Pages(Records(ReadLesson(lesson)))) {
      for (const std::string& record : page) {
        if (Is(record, tag::kGrid)) found.push_back({lesson, page, GridOf(record)});
      }
    }
  }
  return found;
}

TEST(CourseFiguresTest, TheCourseHasGridsToRead) { EXPECT_GE(GridPages().size(), 3u); }

// A grid square is 7 pixels across and 8 down, so on the screen it looks
// 2.7 times as tall as wide and every slope looks 2.7 times as steep. A
// slope near 0.6 then looks like its reciprocal, the commonest wrong
// answer (run over rise): the figures keep clear of that.
TEST(CourseFiguresTest, NoLineOnAGridLooksLikeItsSlopesReciprocal) {
  for (const GridPage& each : GridPages()) {
    for (const std::string& record : each.page) {
      if (!Is(record, tag::kPolyline)) continue;
      const Point from = CanvasPoint(record, 0);
      const Point to = CanvasPoint(record, 1);
      const double across = to.x - from.x;
      const double down = to.y - from.y;
      if (across == 0 || down == 0) continue;  // an axis or a level line
      const double slope = std::abs((down / kGridStepY) / (across / kGridStepX));
      const double looks = std::abs(down * kPixelAspect / across);
      EXPECT_LT(std::abs(std::log(looks / slope)), std::abs(std::log(looks * slope)))
          << each.lesson << ": the line of slope " << slope << " looks like " << looks << ", nearer to 1/" << slope;
    }
  }
}

TEST(CourseFiguresTest, EveryGridPageTellsTheStudentToCountTheSquares) {
  for (const GridPage& each : GridPages()) {
    EXPECT_NE(PageText(each.page).find("COUNT THE SQUARES"), std::string::npos) << each.lesson << ":\n"
                                                                                << PageText(each.page);
  }
}

// The axes lie on grid lines: a label at each end says which line is an
// axis, and each is drawn a second time one pixel beside itself to stand out.
TEST(CourseFiguresTest, EveryGridMarksItsAxesWithLabelsAtTheirEndsAndBoldLines) {
  for (const GridPage& each : GridPages()) {
    const Grid& grid = each.grid;
    const std::vector<Label> labels = Labels(each.page);
    // Rows and columns of the text cells that hold a pixel.
    const auto row_of = [](int y) { return y / 8 + 1; };
    const auto column_of = [](int x) { return x / 8 + 1; };
    const auto has = [&](const std::string& text, int row, int first_column, int last_column) {
      return std::any_of(labels.begin(), labels.end(), [&](const Label& l) {
        return l.text == text && l.row == row && l.column >= first_column && l.column <= last_column;
      });
    };
    EXPECT_TRUE(has("X", row_of(grid.axis_y), column_of(grid.right) + 1, column_of(grid.right) + 2))
        << each.lesson << ": X just right of the horizontal axis's end, on its row";
    EXPECT_TRUE(has("Y", row_of(grid.top) - 1, column_of(grid.axis_x), column_of(grid.axis_x)))
        << each.lesson << ": Y just above the vertical axis's end, in its column";
    bool bold_x = false;
    bool bold_y = false;
    for (const std::string& record : each.page) {
      if (!Is(record, tag::kPolyline)) continue;
      const Point from = CanvasPoint(record, 0);
      const Point to = CanvasPoint(record, 1);
      bold_x |= from.y == to.y && std::abs(from.y - grid.axis_y) == 1 && from.x == grid.left && to.x == grid.right;
      bold_y |= from.x == to.x && std::abs(from.x - grid.axis_x) == 1 && from.y == grid.top && to.y == grid.bottom;
    }
    EXPECT_TRUE(bold_x) << each.lesson << ": the horizontal axis drawn twice";
    EXPECT_TRUE(bold_y) << each.lesson << ": the vertical axis drawn twice";
  }
}

// The closed triangle (point 4 back at point 1) of a lesson's polylines.
std::array<Point, 3> TriangleOf(const std::string& lesson, Page* its_page = nullptr) {
  for (const Page& page : Pages(Records(ReadLesson(lesson)))) {
    for (const std::string& record : page) {
      if (Is(record, tag::kPolyline) && FieldText(record, field::kPointX[0]) == FieldText(record, field::kPointX[3]) &&
          FieldText(record, field::kPointY[0]) == FieldText(record, field::kPointY[3])) {
        if (its_page != nullptr) *its_page = page;
        return {CanvasPoint(record, 0), CanvasPoint(record, 1), CanvasPoint(record, 2)};
      }
    }
  }
  ADD_FAILURE() << lesson << " has no closed triangle";
  return {};
}

double SeenAngleDegrees(Point at, Point a, Point b) {
  const Point p = Seen(at), q = Seen(a), r = Seen(b);
  const double angle = std::atan2(q.y - p.y, q.x - p.x) - std::atan2(r.y - p.y, r.x - p.x);
  double degrees = std::abs(angle) * 180 / std::numbers::pi;
  return degrees > 180 ? 360 - degrees : degrees;
}

TEST(CourseFiguresTest, TrianglesLookLikeTheAnglesTheirTextGives) {
  const struct {
    const char* lesson;
    std::array<double, 3> degrees;  // smallest first
  } kTriangles[] = {{"BAA", {30, 60, 90}}, {"BCC", {35, 65, 80}}};
  for (const auto& triangle : kTriangles) {
    const std::array<Point, 3> corners = TriangleOf(triangle.lesson);
    std::array<double, 3> seen{};
    for (int i = 0; i < 3; ++i) seen[i] = SeenAngleDegrees(corners[i], corners[(i + 1) % 3], corners[(i + 2) % 3]);
    std::sort(seen.begin(), seen.end());
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(seen[i], triangle.degrees[i], 5) << triangle.lesson << " angle " << i;
    }
  }
}

// The shortest distance, as seen, from a point to a side.
double SeenDistance(Point point, Point a, Point b) {
  const Point p = Seen(point), q = Seen(a), r = Seen(b);
  const double dx = r.x - q.x, dy = r.y - q.y;
  const double t = std::clamp(((p.x - q.x) * dx + (p.y - q.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
  return std::hypot(p.x - (q.x + t * dx), p.y - (q.y + t * dy));
}

// "Legs A and B, hypotenuse C": the letters stand beside the sides they name.
TEST(CourseFiguresTest, TheRightTrianglesLettersNameItsSidesAsTheTextDoes) {
  Page page;
  const std::array<Point, 3> corners = TriangleOf("BAA", &page);
  ASSERT_NE(PageText(page).find("HYPOTENUSE C"), std::string::npos);
  // The sides, longest (the hypotenuse) last.
  std::array<std::pair<Point, Point>, 3> sides{
      {{corners[0], corners[1]}, {corners[1], corners[2]}, {corners[2], corners[0]}}};
  const auto length = [](const std::pair<Point, Point>& s) {
    return std::hypot(Seen(s.first).x - Seen(s.second).x, Seen(s.first).y - Seen(s.second).y);
  };
  std::sort(sides.begin(), sides.end(), [&](const auto& a, const auto& b) { return length(a) < length(b); });
  for (const Label& label : Labels(page)) {
    if (label.text != "A" && label.text != "B" && label.text != "C") continue;
    std::array<double, 3> distance{};
    for (int i = 0; i < 3; ++i) distance[i] = SeenDistance(label.centre, sides[i].first, sides[i].second);
    const int nearest = static_cast<int>(std::min_element(distance.begin(), distance.end()) - distance.begin());
    const double others = label.text == "C" ? std::min(distance[0], distance[1]) : distance[2];
    EXPECT_EQ(nearest == 2, label.text == "C") << "label " << label.text << " stands beside side " << nearest;
    EXPECT_LT(distance[nearest], others) << "label " << label.text << " is plainly beside one side";
  }
}

// On a page with a circle, the letters of its points are not the letters
// that its formulas give to measures (C = 2πR, A = πR²).
TEST(CourseFiguresTest, NoCirclePointSharesALetterWithAMeasure) {
  for (const char* lesson : kLessons) {
    for (const Page& page : Pages(Records(ReadLesson(lesson)))) {
      if (std::none_of(page.begin(), page.end(), [](const std::string& r) { return Is(r, tag::kCircle); })) continue;
      const std::string text = PageText(page);
      // A measure: a capital letter standing alone before " = ".
      std::string measures;
      for (std::size_t at = 0; at + 4 <= text.size(); ++at) {
        const bool alone = at == 0 || !std::isalnum(static_cast<unsigned char>(text[at - 1]));
        if (alone && std::isupper(static_cast<unsigned char>(text[at])) && text.compare(at + 1, 3, " = ") == 0) {
          measures += text[at];
        }
      }
      for (const Label& label : Labels(page)) {
        EXPECT_EQ(label.text.size() == 1 ? measures.find(label.text) : std::string::npos, std::string::npos)
            << lesson << ": the point " << label.text << " is also a measure, " << label.text << " = ...";
      }
    }
  }
}

// The user's guide shows a sample score: its equals signs and the last
// digits of its counts line up, and the counts add up to the exercises'
// questions.
TEST(CourseFiguresTest, TheSampleScoreLinesUpAndAddsUp) {
  std::vector<std::size_t> equals, last_digits;
  int total = 0;
  for (const std::string& record : Records(ReadLesson("AA"))) {
    if (record.find("NUMBER ") == std::string::npos) continue;
    const std::size_t sign = record.find('=');
    const std::size_t first_digit = record.find_first_not_of(' ', sign + 1);
    const std::size_t after_digits = record.find(' ', first_digit);
    ASSERT_NE(sign, std::string::npos) << record;
    equals.push_back(sign);
    last_digits.push_back(after_digits);
    total += std::stoi(record.substr(first_digit, after_digits - first_digit));
  }
  ASSERT_EQ(equals.size(), 3u);
  EXPECT_EQ(std::count(equals.begin(), equals.end(), equals[0]), 3);
  EXPECT_EQ(std::count(last_digits.begin(), last_digits.end(), last_digits[0]), 3);
  int questions = 0;
  for (const std::string& record : Records(ReadLesson("BCC"))) questions += IsQuestionRecord(record);
  EXPECT_EQ(total, questions);
}

}  // namespace
}  // namespace tessalum::authoring
