// The sample course's figures read as a student sees them on a 4:3 screen,
// where a canvas pixel is 2.4 times as tall as it is wide: slopes on grids,
// triangles drawn to scale, labels that name what the text names, and the
// sample score laid out as a score.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <iterator>
#include <numbers>
#include <optional>
#include <utility>
#include <vector>

#include "lesson/figure_descriptions.h"
#include "lesson/figures.h"
#include "lesson/record.h"
#include "tests/authoring/course_lessons.h"

namespace tessalum::authoring {
namespace {

using namespace ::tessalum::authoring::testing;

constexpr double kPixelAspect = 2.4;  // (3 / 200) / (4 / 640)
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

// A line of a figure, as the player draws it.
struct Segment {
  Point from;
  Point to;
  bool Level() const { return from.y == to.y; }
  bool Upright() const { return from.x == to.x; }
  double Length() const { return std::hypot(to.x - from.x, to.y - from.y); }
};

std::vector<Segment> SegmentsOf(const Page& page) {
  std::vector<Segment> segments;
  for (const std::string& record : page) {
    if (!Is(record, tag::kPolyline)) continue;
    const PolylinePoints polyline = PolylineOf(record);
    for (int i = 1; i < polyline.count; ++i) {
      const auto from = polyline.points[static_cast<std::size_t>(i - 1)];
      const auto to = polyline.points[static_cast<std::size_t>(i)];
      segments.push_back({{double(from.x), double(from.y)}, {double(to.x), double(to.y)}});
    }
  }
  return segments;
}

// A grid drawn line by line: its lines are the longest level and upright
// lines of the page, evenly spaced; an axis is the grid line drawn again
// one pixel beside itself.
struct Grid {
  std::vector<double> columns;  // x of the upright lines
  std::vector<double> rows;     // y of the level lines
  double axis_x = 0;
  double axis_y = 0;
  double StepX() const { return columns[1] - columns[0]; }
  double StepY() const { return rows[1] - rows[0]; }
};

// The grid lines among the positions of full lines, and the axis: the one
// line that has a twin one pixel after it.
bool GridLinesOf(std::vector<double> positions, std::vector<double>& lines, double& axis) {
  std::sort(positions.begin(), positions.end());
  positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
  const auto has = [&](double p) { return std::binary_search(positions.begin(), positions.end(), p); };
  int axes = 0;
  for (double p : positions) {
    if (has(p - 1)) continue;
    lines.push_back(p);
    if (has(p + 1)) axis = p, ++axes;
  }
  return lines.size() >= 5 && axes == 1;
}

std::optional<Grid> GridOn(const Page& page) {
  const std::vector<Segment> segments = SegmentsOf(page);
  double widest = 0, tallest = 0;
  for (const Segment& s : segments) {
    if (s.Level()) widest = std::max(widest, s.Length());
    if (s.Upright()) tallest = std::max(tallest, s.Length());
  }
  std::vector<double> ys, xs;
  for (const Segment& s : segments) {
    if (s.Level() && s.Length() == widest) ys.push_back(s.from.y);
    if (s.Upright() && s.Length() == tallest) xs.push_back(s.from.x);
  }
  Grid grid;
  if (!GridLinesOf(xs, grid.columns, grid.axis_x) || !GridLinesOf(ys, grid.rows, grid.axis_y)) return std::nullopt;
  return grid;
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
      if (const std::optional<Grid> grid = GridOn(page)) found.push_back({lesson, page, *grid});
    }
  }
  return found;
}

// The course draws its grids line by line: a grid record's squares, 7
// pixels across and 8 down, look 2.7 times as tall as they are wide.
TEST(CourseFiguresTest, TheCourseHasGridsToReadAndNoGridRecord) {
  EXPECT_GE(GridPages().size(), 4u);
  for (const char* lesson : kLessons) {
    for (const std::string& record : Records(ReadLesson(lesson))) {
      EXPECT_FALSE(Is(record, tag::kGrid)) << lesson << ": " << record;
    }
  }
}

// The lines of a grid are evenly spaced, and its squares look square on
// the 4:3 screen: on a grid of tall squares every slope looks steeper than
// it is, and a slope near 0.6 looks like its reciprocal, the commonest
// wrong answer (run over rise).
TEST(CourseFiguresTest, EveryGridHasEvenSquaresThatLookSquare) {
  for (const GridPage& each : GridPages()) {
    const Grid& grid = each.grid;
    for (std::size_t i = 1; i < grid.columns.size(); ++i) {
      EXPECT_EQ(grid.columns[i] - grid.columns[i - 1], grid.StepX()) << each.lesson << ": column " << i;
    }
    for (std::size_t i = 1; i < grid.rows.size(); ++i) {
      EXPECT_EQ(grid.rows[i] - grid.rows[i - 1], grid.StepY()) << each.lesson << ": row " << i;
    }
    EXPECT_NEAR(grid.StepX() / (grid.StepY() * kPixelAspect), 1.0, 0.1)
        << each.lesson << ": a square of " << grid.StepX() << " by " << grid.StepY() << " pixels";
  }
}

// The points "(U,V)" that a text names: whole numbers, a minus allowed,
// nothing else between the brackets.
std::vector<std::pair<int, int>> NamedPoints(const std::string& text) {
  std::vector<std::pair<int, int>> points;
  const char* const end = text.data() + text.size();
  for (std::size_t open = text.find('('); open != std::string::npos; open = text.find('(', open + 1)) {
    int u = 0, v = 0;
    const auto first = std::from_chars(text.data() + open + 1, end, u);
    if (first.ec != std::errc() || first.ptr == end || *first.ptr != ',') continue;
    const auto second = std::from_chars(first.ptr + 1, end, v);
    if (second.ec != std::errc() || second.ptr == end || *second.ptr != ')') continue;
    points.emplace_back(u, v);
  }
  return points;
}

// Each point the text names, (U,V), is marked on the grid where it lies,
// U squares across and V up from the origin, and the line passes through
// it: the student can count the squares to it.
TEST(CourseFiguresTest, EveryPointAGridPageNamesIsMarkedOnItsLine) {
  for (const GridPage& each : GridPages()) {
    const Grid& grid = each.grid;
    const std::vector<Segment> segments = SegmentsOf(each.page);
    const std::string text = PageText(each.page);
    int points = 0;
    for (const auto& [u, v] : NamedPoints(text)) {
      if (u == 0 && v == 0) continue;  // the origin, where the axes cross
      ++points;
      const Point at{grid.axis_x + u * grid.StepX(), grid.axis_y - v * grid.StepY()};
      const bool marked = std::any_of(each.page.begin(), each.page.end(), [&](const std::string& record) {
        if (!Is(record, tag::kPolyline)) return false;
        const PolylinePoints mark = PolylineOf(record);
        double left = 1e9, right = -1e9, top = 1e9, bottom = -1e9;
        for (int i = 0; i < mark.count; ++i) {
          const auto p = mark.points[static_cast<std::size_t>(i)];
          left = std::min(left, double(p.x)), right = std::max(right, double(p.x));
          top = std::min(top, double(p.y)), bottom = std::max(bottom, double(p.y));
        }
        return right - left <= 8 && bottom - top <= 4 && (left + right) / 2 == at.x && (top + bottom) / 2 == at.y;
      });
      const bool on_a_line = std::any_of(segments.begin(), segments.end(), [&](const Segment& s) {
        if (s.Level() || s.Upright()) return false;
        const double cross = (s.to.x - s.from.x) * (at.y - s.from.y) - (s.to.y - s.from.y) * (at.x - s.from.x);
        return std::abs(cross) / s.Length() < 1.0;
      });
      EXPECT_TRUE(marked) << each.lesson << ": (" << u << "," << v << ") is not marked";
      EXPECT_TRUE(on_a_line) << each.lesson << ": (" << u << "," << v << ") is on no line of the figure";
    }
    EXPECT_GE(points, 2) << each.lesson << ":\n" << text;
  }
}

TEST(CourseFiguresTest, EveryGridPageTellsTheStudentToCountTheSquares) {
  for (const GridPage& each : GridPages()) {
    EXPECT_NE(PageText(each.page).find("COUNT THE SQUARES"), std::string::npos) << each.lesson << ":\n"
                                                                                << PageText(each.page);
  }
}

// The axes lie on grid lines: a label at each end says which line is an
// axis (X right of the horizontal one, Y above the vertical one).
TEST(CourseFiguresTest, EveryGridLabelsItsAxesAtTheirEnds) {
  for (const GridPage& each : GridPages()) {
    const Grid& grid = each.grid;
    const std::vector<Label> labels = Labels(each.page);
    // Rows and columns of the text cells that hold a pixel.
    const auto row_of = [](double y) { return static_cast<int>(y) / 8 + 1; };
    const auto column_of = [](double x) { return static_cast<int>(x) / 8 + 1; };
    const auto has = [&](const std::string& text, int row, int first_column, int last_column) {
      return std::any_of(labels.begin(), labels.end(), [&](const Label& l) {
        return l.text == text && l.row == row && l.column >= first_column && l.column <= last_column;
      });
    };
    EXPECT_TRUE(has("X", row_of(grid.axis_y), column_of(grid.columns.back()) + 1, column_of(grid.columns.back()) + 2))
        << each.lesson << ": X just right of the horizontal axis's end, on its row";
    EXPECT_TRUE(has("Y", row_of(grid.rows.front()) - 1, column_of(grid.axis_x), column_of(grid.axis_x)))
        << each.lesson << ": Y just above the vertical axis's end, in its column";
  }
}

// The closed triangles (point 4 back at point 1) of a lesson's
// polylines, in order, with their pages.
struct Triangle {
  Page page;
  std::array<Point, 3> corners;
};

std::vector<Triangle> TrianglesOf(const std::string& lesson) {
  std::vector<Triangle> triangles;
  for (const Page& page : Pages(Records(ReadLesson(lesson)))) {
    for (const std::string& record : page) {
      if (Is(record, tag::kPolyline) && FieldText(record, field::kPointX[0]) == FieldText(record, field::kPointX[3]) &&
          FieldText(record, field::kPointY[0]) == FieldText(record, field::kPointY[3])) {
        triangles.push_back({page, {CanvasPoint(record, 0), CanvasPoint(record, 1), CanvasPoint(record, 2)}});
      }
    }
  }
  return triangles;
}

double SeenAngleDegrees(Point at, Point a, Point b) {
  const Point p = Seen(at), q = Seen(a), r = Seen(b);
  const double angle = std::atan2(q.y - p.y, q.x - p.x) - std::atan2(r.y - p.y, r.x - p.x);
  double degrees = std::abs(angle) * 180 / std::numbers::pi;
  return degrees > 180 ? 360 - degrees : degrees;
}

double SeenAngleAt(const std::array<Point, 3>& corners, int i) {
  return SeenAngleDegrees(corners[i], corners[(i + 1) % 3], corners[(i + 2) % 3]);
}

TEST(CourseFiguresTest, TrianglesLookLikeTheAnglesTheirTextGives) {
  const struct {
    const char* lesson;
    std::size_t index;              // among the lesson's triangles
    std::array<double, 3> degrees;  // smallest first
  } kTriangles[] = {
      {"BAA", 0, {40, 60, 80}},      // the angles X, 2X and X + 20
      {"BAA", 1, {36.9, 53.1, 90}},  // the legs 3 and 4
      {"BCC", 0, {35, 65, 80}},
  };
  for (const auto& triangle : kTriangles) {
    const std::vector<Triangle> triangles = TrianglesOf(triangle.lesson);
    ASSERT_GT(triangles.size(), triangle.index) << triangle.lesson;
    const std::array<Point, 3>& corners = triangles[triangle.index].corners;
    std::array<double, 3> seen{};
    for (int i = 0; i < 3; ++i) seen[i] = SeenAngleAt(corners, i);
    std::sort(seen.begin(), seen.end());
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(seen[i], triangle.degrees[i], 5)
          << triangle.lesson << " triangle " << triangle.index << " angle " << i;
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

// A right angle drawn to look like one carries the small square that
// marks it: a polyline from one leg to the other, near the corner.
TEST(CourseFiguresTest, EveryRightAngleOfTheDefinitionsIsMarked) {
  int right_triangles = 0;
  for (const Triangle& triangle : TrianglesOf("BAA")) {
    const std::array<Point, 3>& c = triangle.corners;
    int right = -1;
    for (int i = 0; i < 3; ++i) right = std::abs(SeenAngleAt(c, i) - 90) < 3 ? i : right;
    if (right < 0) continue;
    ++right_triangles;
    const Point corner = c[right], leg1 = c[(right + 1) % 3], leg2 = c[(right + 2) % 3];
    const bool marked = std::any_of(triangle.page.begin(), triangle.page.end(), [&](const std::string& record) {
      if (!Is(record, tag::kPolyline)) return false;
      const Point first = CanvasPoint(record, 0), last = CanvasPoint(record, 2);
      const auto near_on = [&](Point p, Point leg) {
        return SeenDistance(p, corner, leg) < 0.5 &&
               std::hypot(Seen(p).x - Seen(corner).x, Seen(p).y - Seen(corner).y) < 20;
      };
      return (near_on(first, leg1) && near_on(last, leg2)) || (near_on(first, leg2) && near_on(last, leg1));
    });
    EXPECT_TRUE(marked) << "the right angle at (" << corner.x << "," << corner.y << ")";
  }
  EXPECT_GE(right_triangles, 1);
}

// "Legs of 3 and 4 ... C = 5, as at the right": the lengths stand beside
// the sides they measure, the hypotenuse's beside the longest.
TEST(CourseFiguresTest, TheRightTrianglesLengthsStandBesideTheirSides) {
  const std::vector<Triangle> triangles = TrianglesOf("BAA");
  const auto named = std::find_if(triangles.begin(), triangles.end(), [](const Triangle& t) {
    return PageText(t.page).find("HYPOTENUSE C") != std::string::npos;
  });
  ASSERT_NE(named, triangles.end());
  const std::array<Point, 3>& corners = named->corners;
  // The sides, longest (the hypotenuse) last.
  std::array<std::pair<Point, Point>, 3> sides{
      {{corners[0], corners[1]}, {corners[1], corners[2]}, {corners[2], corners[0]}}};
  const auto length = [](const std::pair<Point, Point>& s) {
    return std::hypot(Seen(s.first).x - Seen(s.second).x, Seen(s.first).y - Seen(s.second).y);
  };
  std::sort(sides.begin(), sides.end(), [&](const auto& a, const auto& b) { return length(a) < length(b); });
  int lengths = 0;
  for (const Label& label : Labels(named->page)) {
    if (label.text != "3" && label.text != "4" && label.text != "5") continue;
    ++lengths;
    std::array<double, 3> distance{};
    for (int i = 0; i < 3; ++i) distance[i] = SeenDistance(label.centre, sides[i].first, sides[i].second);
    const int nearest = static_cast<int>(std::min_element(distance.begin(), distance.end()) - distance.begin());
    const double others = label.text == "5" ? std::min(distance[0], distance[1]) : distance[2];
    EXPECT_EQ(nearest, label.text[0] - '3') << "label " << label.text << " stands beside side " << nearest;
    EXPECT_LT(distance[nearest], others) << "label " << label.text << " is plainly beside one side";
  }
  EXPECT_EQ(lengths, 3);
}

bool IsFigureRecord(std::string_view record) {
  return Is(record, tag::kPolyline) || Is(record, tag::kCircle) || Is(record, tag::kGrid) || Is(record, tag::kLabel);
}

// A student who cannot see a figure hears its description: every page that
// draws one has a description kept with one of its records, and no
// description stands on a page with nothing to describe.
TEST(CourseFiguresTest, EveryFigureHasADescriptionBesideItsLesson) {
  int described = 0;
  for (const char* lesson : kLessons) {
    const FigureDescriptions descriptions = ReadFigureDescriptions(kCourse / lesson);
    int first_record_no = 1;
    std::size_t used = 0;
    for (const Page& page : Pages(Records(ReadLesson(lesson)))) {
      const int last_record_no = first_record_no + static_cast<int>(page.size()) - 1;
      const auto begin = descriptions.lower_bound(first_record_no);
      const auto end = descriptions.upper_bound(last_record_no);
      const auto on_page = static_cast<std::size_t>(std::distance(begin, end));
      const bool has_figure = std::any_of(page.begin(), page.end(), IsFigureRecord);
      EXPECT_EQ(on_page, has_figure ? 1u : 0u)
          << lesson << ": the page of records " << first_record_no << " to " << last_record_no
          << (has_figure ? " draws a figure" : " draws no figure");
      used += on_page;
      described += has_figure && on_page == 1 ? 1 : 0;
      first_record_no = last_record_no + 1;
    }
    EXPECT_EQ(used, descriptions.size()) << lesson << ": a description past the lesson's last page";
  }
  EXPECT_GE(described, 13);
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
