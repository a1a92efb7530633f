/*
 * Compiles the '@' lines of a lesson source into records for figures, labels and ready-made
 * shapes. AuthorForms::CompileLine makes a FormLine for each line; that picks a method by keyword,
 * reads the operands through LineReader and appends the records to `out`, or returns false with
 * the error set. What outlasts a line is kept in AuthorForms: named points, the current units,
 * figures, the open figure and the places where points were written. Lines must therefore be
 * compiled in source order, as a form can only refer to what came before it. A figure's records
 * are not gathered by FormLine but arrive through Keep, and Finish checks at the end that no
 * figure is still open.
 */
#include "authoring/author_forms.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <span>
#include <utility>

#include "authoring/figure_records.h"
#include "authoring/place_limits.h"
#include "authoring/shape_points.h"
#include "authoring/source_notes.h"
#include "lesson/record.h"

namespace tessalum::authoring {

namespace {

// A grid's squares: 7 pixels across, 8 down (lesson/figures.cpp draws them).
constexpr int kGridSquareWidth = 7;
constexpr int kGridSquareHeight = 8;

// Where a label stands relative to its cell. Label adds these steps to the cell, except that a
// negative column step shifts by the length of the text.
struct Side {
  std::string_view word;
  int rows;     // -1 above, 1 below
  int columns;  // -1 left (the text ends in the column before), 1 right
};
constexpr std::array<Side, 8> kSides = {{{"left", 0, -1},
                                         {"right", 0, 1},
                                         {"above", -1, 0},
                                         {"below", 1, 0},
                                         {"above-left", -1, -1},
                                         {"above-right", -1, 1},
                                         {"below-left", 1, -1},
                                         {"below-right", 1, 1}}};

// Returns a pointer into the constant table, or null. NewName uses it too, to keep these words
// from becoming names.
const Side* SideNamed(std::string_view word) {
  for (const Side& side : kSides) {
    if (side.word == word) return &side;
  }
  return nullptr;
}

constexpr std::string_view kAxesWord = "axes";
constexpr std::string_view kRadiusWord = "radius";

// The cast is needed because isalpha and isalnum are undefined for a negative char, which a byte
// above 127 can be.
bool IsNameStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsNameCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-'; }

// A whole number as an int: far beyond the screen it is held at a million,
// which every limit of a place refuses, instead of overflowing the int.
constexpr double kFarthestWhole = 1e6;
// The cast drops any fraction, so callers test for a whole number first. 5000000000 becomes
// 1000000.
int ToInt(double whole) { return static_cast<int>(std::clamp(whole, -kFarthestWhole, kFarthestWhole)); }

constexpr std::string_view kPointForms =
    "a point is (X,Y) in pixels, [ROW,COLUMN] for a cell, {U,V} in units of the last grid or @units, or a name";

// The words, numbers and brackets of one '@' line, read from the left.
class LineReader {
 public:
  // length_ keeps the starting size, so the position can be derived from what is left and need not
  // be counted in each method.
  explicit LineReader(std::string_view rest) : rest_(rest), length_(rest.size()) {}

  // How many characters have been taken.
  std::size_t Position() const { return length_ - rest_.size(); }

  // Like every method built on Peek, this drops leading blanks, so Position may move even though
  // no character of substance is taken.
  bool AtEnd() { return Peek() == '\0'; }
  // The next character after blanks, without taking it; 0 at the end.
  char Peek() {
    while (!rest_.empty() && (rest_.front() == ' ' || rest_.front() == '\t')) rest_.remove_prefix(1);
    return rest_.empty() ? '\0' : rest_.front();
  }
  bool Take(char c) {
    if (Peek() != c) return false;
    rest_.remove_prefix(1);
    return true;
  }
  // True, having taken it, when the next word is `word`.
  bool TakeWord(std::string_view word) {
    // The word is read on a copy, which replaces this reader only on a match. A caller can thus
    // try an optional word and still read the same text as something else. Whole words are
    // compared, so `thickness` does not match `thick`.
    LineReader ahead = *this;
    if (ahead.Word() != word) return false;
    *this = ahead;
    return true;
  }
  // A name or keyword; empty when none stands here.
  std::string_view Word() {
    std::size_t length = 0;
    // Peek runs first and removes the blanks, so the loop starts on the word itself. With no name
    // here the length stays 0 and nothing more is taken.
    if (IsNameStart(Peek())) {
      while (length < rest_.size() && IsNameCharacter(rest_[length])) ++length;
    }
    const std::string_view word = rest_.substr(0, length);
    rest_.remove_prefix(length);
    return word;
  }
  // "OPEN A, B CLOSE" as its two numbers.
  std::optional<std::array<double, 2>> Pair(char open, char close) {
    // Blanks may stand between the parts. On failure the reader can be left partway through the
    // pair, so a caller has to give up the line rather than try another reading.
    if (!Take(open)) return std::nullopt;
    const std::optional<double> first = Number();
    if (!first || !Take(',')) return std::nullopt;
    const std::optional<double> second = Number();
    if (!second || !Take(close)) return std::nullopt;
    return std::array<double, 2>{*first, *second};
  }
  // Two numbers separated by blanks.
  std::optional<std::array<double, 2>> Sizes() {
    const std::optional<double> first = Number();
    if (!first) return std::nullopt;
    const std::optional<double> second = Number();
    if (!second) return std::nullopt;
    return std::array<double, 2>{*first, *second};
  }
  // Everything left, as written, blanks and all.
  std::string_view Rest() { return std::exchange(rest_, std::string_view()); }

  // An optional sign, digits, and a decimal point with more digits.
  std::optional<double> Number() {
    // Called only to drop the blanks; the result is not needed.
    Peek();
    std::size_t length = rest_.starts_with('-') || rest_.starts_with('+') ? 1 : 0;
    const std::size_t digits_start = length;
    double whole = 0;
    // It also records that the point has been seen. For `-2.75` the digit 2 gives 2, the point
    // sets 0.1, 7 makes 2.7, 5 at 0.01 makes 2.75, and the sign is applied at the end.
    double scale = 0;  // of the next fraction digit; 0 before the point
    for (; length < rest_.size(); ++length) {
      const char c = rest_[length];
      // A second point fails this test and ends the number, so `1.2.3` reads as 1.2 and leaves
      // `.3`.
      if (c == '.' && scale == 0) {
        scale = 0.1;
      } else if (std::isdigit(static_cast<unsigned char>(c))) {
        whole = scale == 0 ? whole * 10 + (c - '0') : whole + scale * (c - '0');
        if (scale != 0) scale /= 10;
      } else {
        break;
      }
    }
    // Refuses a lone sign and a point without digits, taking nothing but blanks. `5.` and `.5` are
    // both numbers.
    if (length == digits_start || (length == digits_start + 1 && rest_[digits_start] == '.')) return std::nullopt;
    // The sign must be looked at before remove_prefix takes it away.
    const bool negative = rest_.starts_with('-');
    rest_.remove_prefix(length);
    return negative ? -whole : whole;
  }
  // A whole number, as Number reads it.
  std::optional<int> Whole() {
    const std::optional<double> number = Number();
    // The value counts, not the spelling: `3.0` is accepted as 3 and `3.5` is refused, though its
    // characters have been taken by then.
    if (!number || *number != std::floor(*number)) return std::nullopt;
    return ToInt(*number);
  }

 private:
  std::string_view rest_;
  std::size_t length_;
};

bool IsWhole(double value) { return value == std::floor(value); }

}  // namespace

// One '@' line being compiled.
class FormLine {
 public:
  // The line must begin with '@', which is skipped unread. Positions in the reader are therefore
  // one less than in the line, and each place adds 1 to make up for it. `out` and `error` are held
  // by reference and must outlive this object.
  FormLine(AuthorForms& forms, std::string_view line, int line_number, std::vector<SourceRecord>& out,
           std::string& error)
      : forms_(forms), reader_(line.substr(1)), line_number_(line_number), out_(out), error_(error) {}

  // Tries the fixed keywords first, then the table of shapes. A false result does not undo what
  // the form has already appended or stored.
  bool Compile() {
    const std::string_view keyword = reader_.Word();
    bool done = false;
    if (keyword == "point") {
      done = NamePoint();
    } else if (keyword == "line") {
      done = Polyline(tag::kPolyline);
    } else if (keyword == "circle") {
      done = Polyline(tag::kCircle);
    } else if (keyword == "grid") {
      done = Grid();
    } else if (keyword == "units") {
      done = Units();
    } else if (keyword == "label") {
      done = Label();
    } else if (keyword == "figure") {
      done = StartFigure();
    } else if (keyword == "end") {
      done = EndFigure();
    } else if (keyword == "draw") {
      done = Draw();
    } else if (const ShapeForm* shape = ShapeNamed(keyword)) {
      done = (this->*(shape->compile))();
    } else {
      return Fail(
          "'@' starts a figure form (@point, @line, @circle, @grid, @units, @label, @figure, @end, @draw), a "
          "ready-made shape (" +
          ShapeKeywords() + ") or a note (" + NoteKeywords() + ")");
    }
    // Only a form that succeeded is checked for leftovers, so the message of a failed one is not
    // replaced. `@end now` is refused here because of `now`.
    if (done && !reader_.AtEnd()) {
      return Fail("'" + std::string(reader_.Rest()) + "' is left over at the end of @" + std::string(keyword));
    }
    return done;
  }

 private:
  // Returns false so that a bool method can report and leave in one statement.
  bool Fail(std::string message) {
    error_ = std::move(message);
    return false;
  }

  // The 0 marks a record made directly by its line; Draw puts the number of the drawing line there
  // instead.
  void Emit(std::string bytes) { out_.push_back({std::move(bytes), {line_number_, 0}}); }

  // A name for a point or a figure: not a word that this syntax uses.
  std::optional<std::string> NewName(std::string_view what) {
    const std::string_view name = reader_.Word();
    if (name.empty()) {
      Fail("@" + std::string(what) + " needs a name (letters, digits, '_' and '-', beginning with a letter)");
      return std::nullopt;
    }
    if (SideNamed(name) != nullptr || name == kAxesWord) {
      Fail("'" + std::string(name) + "' is a word of the figure forms and cannot name a " + std::string(what));
      return std::nullopt;
    }
    return std::string(name);
  }

  // A point, whose place is kept as drawn by this line.
  std::optional<CanvasPoint> ReadPoint() {
    const char open = reader_.Peek();
    // Peek has already dropped the blanks, so this is the column of the bracket. In `@point a
    // (10,20)` the reader stands at 8 and the start is 9; after the bracket closes it stands at
    // 15, and 15 + 1 - 9 gives the length 7.
    const std::size_t start = reader_.Position() + 1;  // after the '@'
    std::optional<CanvasPoint> point;
    if (open == '(' || open == '[' || open == '{') {
      point = ReadWrittenPoint(open);
      if (point) Place({line_number_, start, reader_.Position() + 1 - start, point->x, point->y, open});
      return point;
    }
    // Without a bracket the point must be a name, which stands for the point as it was when its
    // `@point` line was compiled.
    const std::string_view name = reader_.Word();
    if (name.empty()) return FailPoint(std::string(kPointForms));
    const auto named = forms_.points_.find(name);
    if (named == forms_.points_.end())
      return FailPoint("no point is named '" + std::string(name) + "' before this line");
    // A named point is moved where it is written.
    Place(named->second.place);
    return named->second.point;
  }

  std::optional<CanvasPoint> ReadWrittenPoint(char open) {
    const char close = open == '(' ? ')' : open == '[' ? ']' : '}';
    const std::optional<std::array<double, 2>> pair = reader_.Pair(open, close);
    if (!pair) return FailPoint(std::string(kPointForms));
    // Units may be fractions, so they leave before the test for whole numbers.
    if (open == '{') return InUnits((*pair)[0], (*pair)[1]);
    if (!IsWhole((*pair)[0]) || !IsWhole((*pair)[1])) return FailPoint("pixels and cells are whole numbers");
    const int first = ToInt((*pair)[0]);
    const int second = ToInt((*pair)[1]);
    // The order differs by bracket: round ones give x then y, square ones give the row before the
    // column.
    if (open == '(') return CanvasPoint{first, second};
    return CornerOf({first, second});
  }

  void Place(SourcePlace place) {
    // `place` is a copy, so marking the line that uses it does not alter the place stored with a
    // named point.
    place.used_at = line_number_;
    forms_.places_.push_back(place);
    // An open figure keeps its own copy, which Draw repeats for each drawing.
    if (!forms_.open_figure_.empty()) forms_.figures_[forms_.open_figure_].places.push_back(place);
  }

  // The last place kept, once its label's cells are known.
  void PlaceLabel(Cell first, std::size_t cells) {
    // Needs a Place call just before it for the same label, since it fills in the last entry.
    SourcePlace& place = forms_.places_.back();
    place.label_row = first.row;
    place.label_column = first.column;
    place.label_cells = static_cast<int>(cells);
    // The figure's list holds a separate copy, so it has to be updated as well.
    if (!forms_.open_figure_.empty()) forms_.figures_[forms_.open_figure_].places.back() = place;
  }

  // Does for methods that return a point what Fail does for those that return a bool.
  std::optional<CanvasPoint> FailPoint(std::string message) {
    Fail(std::move(message));
    return std::nullopt;
  }

  std::optional<CanvasPoint> InUnits(double across, double up) {
    if (!forms_.units_) return FailPoint("{U,V} counts units, and no @grid or @units comes before this line");
    const AuthorForms::Units& units = *forms_.units_;
    // The canvas counts y downwards, so going up subtracts. With the origin at (100,80) and units
    // of 7 by 8, {2,3} is x = 100 + 14 = 114 and y = 80 - 24 = 56.
    return CanvasPoint{RoundToWhole(units.origin.x + units.across * across),
                       RoundToWhole(units.origin.y - units.up * up)};
  }

  bool Units() {
    const std::optional<CanvasPoint> origin = ReadPoint();
    if (!origin) return false;
    const std::optional<std::array<double, 2>> sizes = reader_.Sizes();
    // Both sizes must be above 0, as PointText divides by them.
    if (!sizes || (*sizes)[0] <= 0 || (*sizes)[1] <= 0) {
      return Fail("@units ORIGIN ACROSS UP: the pixels of a unit across and up, two numbers above 0");
    }
    // Replaces the units of any earlier form. With no area given, PointText applies them to the
    // whole canvas.
    forms_.units_ = AuthorForms::Units{*origin, (*sizes)[0], (*sizes)[1], std::nullopt};
    return true;
  }

  bool NamePoint() {
    const std::optional<std::string> name = NewName("point");
    if (!name) return false;
    const std::optional<CanvasPoint> point = ReadPoint();
    if (!point) return false;
    // ReadPoint has just added the last place, so it belongs to this point. When the point is
    // given by another's name, that is the place where the other was written. Reusing a name
    // replaces the earlier point for the lines that follow.
    forms_.points_[*name] = {*point, forms_.places_.back()};
    return true;
  }

  bool Polyline(std::string_view tag) {
    std::vector<CanvasPoint> points;
    // Up to five points are read, and PolylineRecord decides whether their number suits the tag. A
    // sixth stays in the reader, where Compile finds it left over.
    while (!reader_.AtEnd() && points.size() < 5) {
      // The word is looked for only straight after the centre. If it is not there, TakeWord has
      // left the reader in place and the next point is read as usual.
      if (tag == tag::kCircle && points.size() == 1 && reader_.TakeWord(kRadiusWord)) return CircleOfRadius(points[0]);
      const std::optional<CanvasPoint> point = ReadPoint();
      if (!point) return false;
      points.push_back(*point);
    }
    const std::optional<std::string> record = PolylineRecord(tag, points, error_);
    if (!record) return false;
    Emit(*record);
    return true;
  }

  bool Grid() {
    const std::optional<CanvasPoint> top_left = ReadPoint();
    if (!top_left) return false;
    const std::optional<CanvasPoint> bottom_right = ReadPoint();
    if (!bottom_right) return false;
    if (reader_.Word() != kAxesWord) return Fail("@grid TOP-LEFT BOTTOM-RIGHT axes CROSSING: 'axes' is missing");
    const std::optional<CanvasPoint> axes = ReadPoint();
    if (!axes) return false;
    const GridFigure grid{top_left->x, bottom_right->x, top_left->y, bottom_right->y, *axes};
    const std::optional<std::string> record = GridRecord(grid, error_);
    if (!record) return false;
    // Set only once GridRecord has accepted the grid, so a refused one leaves the earlier units in
    // force. The origin is where the axes cross, and one square is one unit.
    forms_.units_ = AuthorForms::Units{grid.axes, kGridSquareWidth, kGridSquareHeight,
                                       PixelArea{grid.left, grid.right, grid.top, grid.bottom}};
    Emit(*record);
    return true;
  }

  bool Label() {
    std::optional<Cell> cell;
    // A written cell is used as it stands; only its corner in pixels is worked out, for the place.
    // Any other point goes through CellOf to find its cell.
    if (reader_.Peek() == '[') {
      const std::size_t start = reader_.Position() + 1;
      const std::optional<std::array<double, 2>> pair = reader_.Pair('[', ']');
      if (!pair || !IsWhole((*pair)[0]) || !IsWhole((*pair)[1])) return Fail("a cell is [ROW,COLUMN], whole numbers");
      cell = Cell{ToInt((*pair)[0]), ToInt((*pair)[1])};
      const CanvasPoint corner = CornerOf(*cell);
      Place({line_number_, start, reader_.Position() + 1 - start, corner.x, corner.y, '['});
    } else {
      const std::optional<CanvasPoint> point = ReadPoint();
      if (!point) return false;
      cell = CellOf(*point);
    }
    const Side* side = nullptr;
    // The side may be left out. Any other word before the bar gets the same message as a missing
    // bar.
    if (reader_.Peek() != '|') {
      const std::string_view word = reader_.Word();
      side = SideNamed(word);
      if (side == nullptr) return Fail("@label PLACE [SIDE] |TEXT: the text begins with '|'");
    }
    if (!reader_.Take('|')) return Fail("@label PLACE [SIDE] |TEXT: the text begins with '|'");
    // Everything after the bar belongs to the text, blanks included, so nothing can follow it on
    // the line. The converted text's size, not the source's, gives the cells the label fills.
    const std::optional<std::string> text = SourceBytes(reader_.Rest(), error_);
    if (!text) return false;
    if (side != nullptr) {
      cell->row += side->rows;
      // A label on the left is moved back by its whole length: with the cell in column 20, `abc`
      // starts in column 17 and ends in 19.
      cell->column += side->columns < 0 ? -static_cast<int>(text->size()) : side->columns;
    }
    const std::optional<std::string> record = LabelRecord(*cell, *text, error_);
    if (!record) return false;
    // Comes after the shift by side, so that the place records where the text really stands.
    PlaceLabel(*cell, text->size());
    Emit(*record);
    return true;
  }

  bool StartFigure() {
    if (!forms_.open_figure_.empty()) {
      return Fail("figure " + forms_.open_figure_ + " is not yet ended with '@end': figures do not nest");
    }
    const std::optional<std::string> name = NewName("figure");
    if (!name) return false;
    // Starts with empty lists, so using a name again discards the earlier figure. The line number
    // is kept for the message in Finish.
    forms_.figures_[*name] = {line_number_, {}, {}};
    forms_.open_figure_ = *name;
    return true;
  }

  bool EndFigure() {
    if (forms_.open_figure_.empty()) return Fail("'@end' with no '@figure' before it");
    // Only the open name is cleared; the figure itself stays stored for `@draw`.
    forms_.open_figure_.clear();
    return true;
  }

  bool Draw() {
    const std::string_view name = reader_.Word();
    const auto figure = forms_.figures_.find(name);
    // The figure still open is refused too, since its contents are not complete until `@end`.
    if (figure == forms_.figures_.end() || name == forms_.open_figure_) {
      return Fail("no figure is named '" + std::string(name) + "' and ended before this line");
    }
    // Each copy keeps the line that first made the record and adds the line that draws it, so both
    // can be told apart afterwards.
    for (const SourceRecord& record : figure->second.records)
      out_.push_back({record.bytes, {record.origin.line, line_number_}});
    // Taken by value, so the stored figure keeps its own places and can be drawn again from
    // another line.
    for (SourcePlace place : figure->second.places) {
      place.used_at = line_number_;
      forms_.places_.push_back(place);
    }
    return true;
  }

  // The ready-made shapes: each is drawn as polylines (and labels), and
  // names itself in its errors.
  struct ShapeForm {
    std::string_view keyword;
    bool (FormLine::*compile)();
  };
  static std::span<const ShapeForm> ShapeForms();
  static const ShapeForm* ShapeNamed(std::string_view keyword);
  static std::string ShapeKeywords();

  // The functions that make records set the error themselves, so an empty result only has to be
  // passed on as false.
  bool EmitRecord(const std::optional<std::string>& record) {
    if (!record) return false;
    Emit(*record);
    return true;
  }

  // Each chain as polyline records of up to three lines, each record going
  // on from the last point of the one before.
  bool EmitShape(std::string_view what, const std::vector<Chain>& chains) {
    // All points of all chains are checked before the first record is emitted, so a shape that
    // reaches outside the area adds none of its lines.
    for (const Chain& chain : chains) {
      for (const CanvasPoint point : chain) {
        const std::optional<std::string> outside =
            PointOutside("a point of " + std::string(what), point, FigurePointArea());
        if (outside) return Fail(*outside);
      }
    }
    for (const Chain& chain : chains) {
      // Steps of 3 with up to 4 points make neighbouring records share a point. Eight points give
      // 0 to 3, 3 to 6 and 6 to 7; seven stop after the second record, as no line is left. The
      // test for 0 lets a chain of one point through.
      for (std::size_t first = 0; first == 0 || first + 1 < chain.size(); first += 3) {
        const std::span<const CanvasPoint> points(chain.data() + first, std::min<std::size_t>(4, chain.size() - first));
        if (!EmitRecord(PolylineRecord(tag::kPolyline, points, error_))) return false;
      }
    }
    return true;
  }

  // Two points, or `count` of them, that differ from each other.
  std::optional<std::vector<CanvasPoint>> DistinctPoints(std::size_t count, std::string_view form) {
    std::vector<CanvasPoint> points;
    for (std::size_t i = 0; i < count; ++i) {
      const std::optional<CanvasPoint> point = ReadPoint();
      if (!point) return std::nullopt;
      for (const CanvasPoint& before : points) {
        // Pixels are compared, not spellings, so two points written differently are refused when
        // they land on the same pixel.
        if (before.x == point->x && before.y == point->y) {
          Fail("@" + std::string(form) + " needs " + std::to_string(count) + " different points");
          return std::nullopt;
        }
      }
      points.push_back(*point);
    }
    return points;
  }

  bool NumberLineForm() {
    constexpr std::string_view kSyntax = "@numberline LEFT RIGHT from FIRST to LAST [every N]: whole numbers";
    const std::optional<std::vector<CanvasPoint>> ends = DistinctPoints(2, "numberline");
    if (!ends) return false;
    std::optional<int> first;
    std::optional<int> last;
    // Stays 1 when `every` is not written. If the word is there without a whole number after it,
    // the assignment below empties this and the line fails.
    std::optional<int> every = 1;
    // The tests read the line from left to right and stop at the first part that does not fit, so
    // their order is the order of the syntax.
    if (!reader_.TakeWord("from") || !(first = reader_.Whole()) || !reader_.TakeWord("to") ||
        !(last = reader_.Whole()) || (reader_.TakeWord("every") && !(every = reader_.Whole()))) {
      return Fail(std::string(kSyntax));
    }
    // Only x is taken from the right end; the height of the line comes from the left one.
    const std::optional<NumberLine> line = MakeNumberLine((*ends)[0], (*ends)[1].x, *first, *last, *every, error_);
    if (!line || !EmitShape("the number line", line->chains)) return false;
    for (const NumberLine::Number& number : line->numbers) {
      if (!EmitRecord(LabelRecord(number.cell, number.text, error_))) return false;
    }
    // A point near the line is one of its numbers.
    constexpr int kNearTheLine = Screen::kCellSize;
    const CanvasPoint left = (*ends)[0];
    // Later {U,V} points count from line->zero, one tick spacing to a unit across. The upward unit
    // is that spacing divided by the pixel aspect. The area is a band reaching one cell size above
    // and below the line, and only PointText heeds it.
    forms_.units_ = AuthorForms::Units{line->zero, static_cast<double>(line->tick_spacing),
                                       line->tick_spacing / Screen::kPixelAspect,
                                       PixelArea{left.x, (*ends)[1].x, left.y - kNearTheLine, left.y + kNearTheLine}};
    return true;
  }

  bool DotForm() {
    const std::optional<CanvasPoint> centre = ReadPoint();
    if (!centre) return false;
    const bool open = reader_.TakeWord("open");
    // The result is ignored because a dot is filled by default; the word is taken so that Compile
    // does not find it left over.
    if (!open) reader_.TakeWord("filled");
    return EmitShape("the dot", Dot(*centre, open));
  }

  bool ArrowForm() {
    const std::optional<std::vector<CanvasPoint>> ends = DistinctPoints(2, "arrow");
    // `ends` is tested first, so nothing is read or dereferenced after a failure, and the error
    // from DistinctPoints stands. The optional word is looked for once both points are taken.
    return ends && EmitShape("the arrow", Arrow((*ends)[0], (*ends)[1], reader_.TakeWord("thick")));
  }

  bool TickForm() {
    const std::optional<std::vector<CanvasPoint>> ends = DistinctPoints(2, "tick");
    if (!ends) return false;
    std::optional<int> count = 1;
    // With nothing left the count stays 1. Otherwise the number has to be read before its range is
    // tested, as an empty optional must not be dereferenced.
    if (!reader_.AtEnd() && (!(count = reader_.Whole()) || *count < 1 || *count > 3)) {
      return Fail("@tick A B [COUNT]: the side from A to B, and 1, 2 or 3 marks");
    }
    return EmitShape("the tick marks", SideTicks((*ends)[0], (*ends)[1], *count));
  }

  bool AngleForm() {
    const std::optional<std::vector<CanvasPoint>> corner = DistinctPoints(3, "angle");
    return corner && EmitShape("the angle's arc", AngleArc((*corner)[0], (*corner)[1], (*corner)[2]));
  }

  bool RightAngleForm() {
    const std::optional<std::vector<CanvasPoint>> corner = DistinctPoints(3, "right-angle");
    return corner && EmitShape("the right-angle mark", RightAngleMark((*corner)[0], (*corner)[1], (*corner)[2]));
  }

  // Polyline calls this with the centre and the word `radius` already taken, so only the number is
  // left to read.
  bool CircleOfRadius(CanvasPoint centre) {
    const std::optional<int> radius = reader_.Whole();
    if (!radius || *radius < 1 || *radius >= Screen::kWidth) {
      return Fail("@circle CENTRE radius R: R is the pixels across, a whole number from 1 to " +
                  std::to_string(Screen::kWidth - 1));
    }
    return EmitShape("the circle", Circle(centre, *radius));
  }

  bool DashedForm() {
    const std::optional<std::vector<CanvasPoint>> ends = DistinctPoints(2, "dashed");
    return ends && EmitShape("the dashed line", DashedLine((*ends)[0], (*ends)[1]));
  }

  bool ThickForm() {
    const std::optional<std::vector<CanvasPoint>> ends = DistinctPoints(2, "thick");
    return ends && EmitShape("the thick line", ThickLine((*ends)[0], (*ends)[1]));
  }

  AuthorForms& forms_;
  LineReader reader_;
  int line_number_;
  std::vector<SourceRecord>& out_;
  std::string& error_;
};

// The one table behind both the lookup of a keyword and the list in the error message. A new shape
// needs its method and a row here, and a keyword that Compile does not test for earlier.
std::span<const FormLine::ShapeForm> FormLine::ShapeForms() {
  static constexpr ShapeForm kShapeForms[] = {
      {"numberline", &FormLine::NumberLineForm}, {"dot", &FormLine::DotForm},
      {"arrow", &FormLine::ArrowForm},           {"tick", &FormLine::TickForm},
      {"angle", &FormLine::AngleForm},           {"right-angle", &FormLine::RightAngleForm},
      {"dashed", &FormLine::DashedForm},         {"thick", &FormLine::ThickForm},
  };
  return kShapeForms;
}

// Null tells Compile that the keyword is unknown, which leads to its message listing the forms.
const FormLine::ShapeForm* FormLine::ShapeNamed(std::string_view keyword) {
  for (const ShapeForm& shape : ShapeForms()) {
    if (shape.keyword == keyword) return &shape;
  }
  return nullptr;
}

// "@circle CENTRE radius R" is a shape too, but the circle's keyword is its own form's.
std::string FormLine::ShapeKeywords() {
  std::string words = "@circle CENTRE radius R";
  for (const ShapeForm& shape : ShapeForms()) words += ", @" + std::string(shape.keyword);
  return words;
}

// The FormLine lasts for this call only; whatever later lines need has been stored in this object
// by then.
bool AuthorForms::CompileLine(int line_number, std::string_view line, std::vector<SourceRecord>& out,
                              std::string& error) {
  return FormLine(*this, line, line_number, out, error).Compile();
}

// Does nothing outside a figure. Inside one, the record is copied to the figure so that `@draw`
// can repeat it.
void AuthorForms::Keep(const SourceRecord& record) {
  if (!open_figure_.empty()) figures_[open_figure_].records.push_back(record);
}

std::string AuthorForms::PointText(CanvasPoint pixel) const {
  // The edges count as inside.
  const auto inside = [pixel](const PixelArea& area) {
    return pixel.x >= area.left && pixel.x <= area.right && pixel.y >= area.top && pixel.y <= area.bottom;
  };
  // The reverse of InUnits, rounded to whole units. With the origin at (100,80) and units of 7 by
  // 8, the pixel (115,57) gives 15 / 7 and 23 / 8, so the text is {2,3}, which reads back as
  // (114,56). Outside the area of the units the pixel itself is written.
  if (units_ && (!units_->area || inside(*units_->area))) {
    const long across = std::lround((pixel.x - units_->origin.x) / units_->across);
    const long up = std::lround((units_->origin.y - pixel.y) / units_->up);
    return "{" + std::to_string(across) + "," + std::to_string(up) + "}";
  }
  return "(" + std::to_string(pixel.x) + "," + std::to_string(pixel.y) + ")";
}

std::optional<SourceError> AuthorForms::Finish() const {
  if (open_figure_.empty()) return std::nullopt;
  // The lookup cannot miss, because StartFigure stores the figure before it marks the name as
  // open.
  return SourceError{figures_.find(open_figure_)->second.line,
                     "figure " + open_figure_ + " has no '@end' before the source ends"};
}

}  // namespace tessalum::authoring
