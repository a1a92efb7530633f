#include "authoring/shape_points.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "console/screen.h"
#include "lesson/record.h"

namespace tessalum::authoring {

namespace {

// Sizes in pixels as the student sees them: across as they are, down
// stretched by the display.
constexpr double kArrowheadLength = 8;
constexpr double kArrowheadHalfAngle = std::numbers::pi / 6;
constexpr double kSideTickLength = 8;
constexpr double kSideTickSpacing = 4;
constexpr double kAngleArcRadius = 20;
constexpr double kArcStep = std::numbers::pi / 12;  // the angle of each line of an arc
constexpr double kRightAngleSide = 12;
constexpr double kCircleLineLength = 10;  // about; a circle has at least kCircleLeastLines
constexpr int kCircleLeastLines = 12;
constexpr double kDashLength = 6;
constexpr double kDashGap = 4;
// Number lines, in canvas pixels.
constexpr int kNumberTickHalfHeight = 3;
constexpr int kNumberLineEndMargin = 8;  // room for an arrowhead beyond the last tick
// The middle of the font's digits, pixel 3 of their 8 (the 0 has its middle there).
constexpr int kDigitMiddle = 3;

// A point as the student sees it.
struct Seen {
  double x;
  double y;
  Seen operator+(Seen other) const { return {x + other.x, y + other.y}; }
  Seen operator-(Seen other) const { return {x - other.x, y - other.y}; }
  Seen operator*(double factor) const { return {x * factor, y * factor}; }
  double Length() const { return std::hypot(x, y); }
  Seen Unit() const {
    const double length = Length();
    return length == 0 ? Seen{0, 0} : Seen{x / length, y / length};
  }
  Seen Turned(double angle) const {
    return {x * std::cos(angle) - y * std::sin(angle), x * std::sin(angle) + y * std::cos(angle)};
  }
};

Seen SeenOf(CanvasPoint point) { return {static_cast<double>(point.x), point.y * Screen::kPixelAspect}; }
CanvasPoint CanvasOf(Seen seen) { return {RoundToWhole(seen.x), RoundToWhole(seen.y / Screen::kPixelAspect)}; }

// The canvas points of a chain of seen points, with no point twice in a row
// (a record ends its chain at a point that repeats the one before).
Chain ChainOf(const std::vector<Seen>& seen) {
  Chain chain;
  for (const Seen& point : seen) {
    const CanvasPoint on_canvas = CanvasOf(point);
    if (chain.empty() || chain.back().x != on_canvas.x || chain.back().y != on_canvas.y) chain.push_back(on_canvas);
  }
  return chain;
}

// The two barbs at `tip` of an arrow pointing along `direction`.
Chain Arrowhead(Seen tip, Seen direction) {
  const Seen back = direction.Unit() * -kArrowheadLength;
  return ChainOf({tip + back.Turned(kArrowheadHalfAngle), tip, tip + back.Turned(-kArrowheadHalfAngle)});
}

}  // namespace

std::vector<Chain> Dot(CanvasPoint c, bool open) {
  const auto at = [c](int dx, int dy) { return CanvasPoint{c.x + dx, c.y + dy}; };
  // Seen as about 12 across and 12 down.
  if (open) return {{at(-3, -2), at(3, -2), at(6, 0), at(3, 2), at(-3, 2), at(-6, 0), at(-3, -2)}};
  // Row after row, each joined to the next at its end.
  return {
      {at(-3, -2), at(3, -2), at(5, -1), at(-5, -1), at(-6, 0), at(6, 0), at(5, 1), at(-5, 1), at(-3, 2), at(3, 2)}};
}

std::vector<Chain> SideTicks(CanvasPoint a, CanvasPoint b, int count) {
  const Seen along = (SeenOf(b) - SeenOf(a)).Unit();
  const Seen across = along.Turned(std::numbers::pi / 2) * (kSideTickLength / 2);
  const Seen middle = (SeenOf(a) + SeenOf(b)) * 0.5;
  std::vector<Chain> ticks;
  for (int i = 0; i < count; ++i) {
    const Seen centre = middle + along * ((i - (count - 1) / 2.0) * kSideTickSpacing);
    ticks.push_back(ChainOf({centre - across, centre + across}));
  }
  return ticks;
}

std::vector<Chain> AngleArc(CanvasPoint a, CanvasPoint corner, CanvasPoint c) {
  const Seen centre = SeenOf(corner);
  const Seen to_a = SeenOf(a) - centre;
  const Seen to_c = SeenOf(c) - centre;
  const double start = std::atan2(to_a.y, to_a.x);
  const double sweep = std::remainder(std::atan2(to_c.y, to_c.x) - start, 2 * std::numbers::pi);
  const int steps = std::max(2, static_cast<int>(std::ceil(std::abs(sweep) / kArcStep)));
  std::vector<Seen> arc;
  for (int i = 0; i <= steps; ++i) arc.push_back(centre + Seen{kAngleArcRadius, 0}.Turned(start + sweep * i / steps));
  return {ChainOf(arc)};
}

std::vector<Chain> RightAngleMark(CanvasPoint a, CanvasPoint corner, CanvasPoint c) {
  const Seen centre = SeenOf(corner);
  const Seen along_a = (SeenOf(a) - centre).Unit() * kRightAngleSide;
  const Seen along_c = (SeenOf(c) - centre).Unit() * kRightAngleSide;
  return {ChainOf({centre + along_a, centre + along_a + along_c, centre + along_c})};
}

std::vector<Chain> Circle(CanvasPoint centre, int radius) {
  const double circumference = 2 * std::numbers::pi * radius;
  // A multiple of 4, so that the circle is as wide and as tall as it should be.
  const int quarter_lines = static_cast<int>(std::ceil(circumference / kCircleLineLength / 4));
  const int lines = std::max(kCircleLeastLines, 4 * quarter_lines);
  std::vector<Seen> ring;
  const Seen seen_centre = SeenOf(centre);
  for (int i = 0; i <= lines; ++i) {
    ring.push_back(seen_centre + Seen{static_cast<double>(radius), 0}.Turned(2 * std::numbers::pi * i / lines));
  }
  return {ChainOf(ring)};
}

std::vector<Chain> DashedLine(CanvasPoint a, CanvasPoint b) {
  const Seen from = SeenOf(a);
  const Seen along = SeenOf(b) - from;
  const double length = along.Length();
  // Whole dashes from end to end: the period is stretched to fit.
  const int dashes = std::max(1, static_cast<int>(std::lround((length + kDashGap) / (kDashLength + kDashGap))));
  const double period = (length + kDashGap) / dashes;
  std::vector<Chain> chains;
  for (int i = 0; i < dashes; ++i) {
    const double start = i * period / length;
    const double end = dashes == 1 ? 1.0 : (i * period + period - kDashGap) / length;
    chains.push_back(ChainOf({from + along * start, from + along * end}));
  }
  return chains;
}

std::vector<Chain> ThickLine(CanvasPoint a, CanvasPoint b) {
  // Beside a line that looks level, the pixel below; beside one that looks upright, the pixel right.
  const bool level = std::abs(b.x - a.x) >= std::abs(b.y - a.y) * Screen::kPixelAspect;
  const CanvasPoint step = level ? CanvasPoint{0, 1} : CanvasPoint{1, 0};
  return {{a, b, {b.x + step.x, b.y + step.y}, {a.x + step.x, a.y + step.y}}};
}

std::vector<Chain> Arrow(CanvasPoint from, CanvasPoint to, bool thick) {
  std::vector<Chain> chains = thick ? ThickLine(from, to) : std::vector<Chain>{{from, to}};
  chains.push_back(Arrowhead(SeenOf(to), SeenOf(to) - SeenOf(from)));
  return chains;
}

namespace {

// The number's text starting where its digits stand centred under the tick
// in `column`, with a minus sign left of them.
NumberLine::Number NumberUnder(int value, int column, int row) {
  const std::string digits = std::to_string(std::abs(value));
  const int digits_start = column - static_cast<int>(digits.size() - 1) / 2;
  if (value < 0) return {{row, digits_start - 1}, "-" + digits};
  return {{row, digits_start}, digits};
}

}  // namespace

std::optional<NumberLine> MakeNumberLine(CanvasPoint left, int right_x, int first, int last, int every,
                                         std::string& error) {
  if (last <= first || every < 1) {
    error = "a number line's numbers run from a smaller to a larger one, numbered every 1 or more";
    return std::nullopt;
  }
  const int intervals = last - first;
  const int room = right_x - left.x - 2 * kNumberLineEndMargin;
  const int spacing = room / intervals / Screen::kCellSize * Screen::kCellSize;
  if (spacing < Screen::kCellSize) {
    error = "the numbers " + std::to_string(first) + " to " + std::to_string(last) + " need a line at least " +
            std::to_string(intervals * Screen::kCellSize + 2 * kNumberLineEndMargin) +
            " pixels long, a cell for each (it is " + std::to_string(right_x - left.x) + ")";
    return std::nullopt;
  }
  // The ticks in the middle of the line, each in the middle of a cell.
  const int centred_start = left.x + kNumberLineEndMargin + (room - spacing * intervals) / 2;
  const int start = centred_start / Screen::kCellSize * Screen::kCellSize + kDigitMiddle;
  const int number_row = (left.y + kNumberTickHalfHeight) / Screen::kCellSize + 2;
  NumberLine line;
  line.tick_spacing = spacing;
  line.zero = {start - first * spacing, left.y};
  const CanvasPoint right{right_x, left.y};
  line.chains.push_back({left, right});
  line.chains.push_back(Arrowhead(SeenOf(left), SeenOf(left) - SeenOf(right)));
  line.chains.push_back(Arrowhead(SeenOf(right), SeenOf(right) - SeenOf(left)));
  for (int value = first; value <= last; ++value) {
    const int x = start + (value - first) * spacing;
    line.chains.push_back({{x, left.y - kNumberTickHalfHeight}, {x, left.y + kNumberTickHalfHeight}});
    if (value % every != 0) continue;
    const NumberLine::Number number = NumberUnder(value, x / Screen::kCellSize + 1, number_row);
    // A blank column between one number and the next, or they read as one.
    if (!line.numbers.empty()) {
      const NumberLine::Number& before = line.numbers.back();
      if (number.cell.column <= before.cell.column + static_cast<int>(before.text.size())) {
        error = "the numbers " + before.text + " and " + number.text +
                " run into each other: make the line longer, "
                "or number fewer ticks with 'every'";
        return std::nullopt;
      }
    }
    line.numbers.push_back(number);
  }
  return line;
}

}  // namespace tessalum::authoring
