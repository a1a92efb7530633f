/*
 * Builds lessons as lists of strings, one string to a record, and hands them on to be opened by
 * the program. The two page builders share one pool of text lines and the small formatters for
 * numbers and figures, and close each page with a pause or end record. Nothing is random, so equal
 * arguments give equal lessons and timings stay comparable.
 */
#include "bench/bench_lessons.h"

#include <array>
#include <cstdio>
#include <string_view>

namespace tessalum::bench {

namespace {

// Lines of lesson text of unlike lengths, so that consecutive pages differ
// in most of their cells, as real pages do.
constexpr std::array<std::string_view, 13> kTextLines = {
    "AN EQUATION STAYS TRUE WHEN THE SAME",
    "NUMBER IS ADDED TO BOTH OF ITS SIDES.",
    "IF 3X + 5 = 20, THEN 3X = 15 AND X = 5.",
    "THE LINE Y = 2X - 1 CROSSES THE Y AXIS",
    "AT THE POINT (0,-1).",
    "ITS SLOPE IS 2: FOR EVERY STEP RIGHT,",
    "THE LINE RISES TWO STEPS.",
    "TWO LINES WITH THE SAME SLOPE NEVER",
    "MEET; THEY ARE PARALLEL.",
    "A SQUARE OF SIDE A HAS THE AREA A*A.",
    "(A + B)(A - B) = A*A - B*B",
    "SOLVE FOR X BEFORE YOU SUBSTITUTE.",
    "CHECK EACH ANSWER IN THE EQUATION.",
};

// Pads with spaces to three places, so 30 becomes " 30" and fields can be joined without
// separators. A value over 999 would widen its field and shift those after it.
std::string Field3(int value) {
  char text[8];
  std::snprintf(text, sizeof text, "%3d", value);
  return text;
}

// A polyline record through four points, given as x, y pairs.
std::string Polyline(std::string_view tag, std::array<int, 8> points) {
  std::string record(tag);
  for (int value : points) record += Field3(value);
  return record;
}

// A label record: row, column offset from 28, then the text.
std::string Label(int row, int column_offset, std::string_view text) {
  char place[8];
  std::snprintf(place, sizeof place, "%02d%02d", row, column_offset);
  return ":SH" + std::string(place) + std::string(text);
}

void AddText(std::vector<std::string>& records, int page, int lines) {
  for (int line = 0; line < lines; ++line) {
    records.emplace_back(kTextLines[static_cast<std::size_t>(page * 5 + line) % kTextLines.size()]);
  }
}

}  // namespace

std::vector<std::string> TextPages(int pages, LastPage last) {
  std::vector<std::string> records;
  for (int page = 0; page < pages; ++page) {
    AddText(records, page, 18);
    // Axes at x 290 and y 100; the grid from x 260 to 460 and y 20 to 160.
    records.push_back(":SG" + Field3(30) + Field3(100) + Field3(0) + Field3(150) + Field3(20) + Field3(160));
    // The apex moves one pixel a page, from 20 up to 169 on page 149, and is back at 20 on page
    // 150.
    const int apex = 20 + page % 150;
    records.push_back(Polyline(":SP", {10, 150, apex, 30, 190, 150, 10, 150}));
    // Only the last page can end the lesson, and only for kEnd; every other page pauses.
    records.emplace_back(page + 1 == pages && last == LastPage::kEnd ? ":ET" : ":RA");
  }
  return records;
}

std::vector<std::string> QuestionPages(int questions) {
  std::vector<std::string> records;
  for (int question = 0; question < questions; ++question) {
    records.emplace_back(":Q00");
    // The equation gives X = 4, which is choice (C), so the text agrees with the answer record
    // below.
    records.push_back("QUESTION " + std::to_string(question + 1) + ": IF 2X + 6 = 14, THEN X =");
    for (std::string_view choice : {"(A) 2", "(B) 3", "(C) 4", "(D) 8", "(E) 10"}) records.emplace_back(choice);
    records.emplace_back(":RCC");
  }
  return records;
}

// A page is 27 records, 20 of them text, so stepping back over two pages passes 54.
std::vector<std::string> LongPages(int pages) {
  std::vector<std::string> records;
  for (int page = 0; page < pages; ++page) {
    records.push_back(Polyline(":SC", {152, 54, 248, 54, 200, 34, 152, 54}));
    AddText(records, page, 20);
    records.push_back(Polyline(":SP", {10, 160, 100, 90, 190, 160, 10, 160}));
    records.push_back(Polyline(":SP", {40, 150, 100, 110, 160, 150, 40, 150}));
    records.push_back(Label(3, 30, "A"));
    records.push_back(Label(11, 20, "B           C"));
    records.push_back(Label(12, 24, "O"));
    records.emplace_back(":RA");
  }
  return records;
}

void WriteLesson(const testing::TemporaryFolder& folder, const std::vector<std::string>& records) {
  folder.Write(kLessonName, testing::LessonBytes({records.begin(), records.end()}));
}

LessonPage::LessonPage() {
  const std::vector<std::string> records = TextPages(1, LastPage::kPause);
  // The lesson has to be written before the run, whose two keys open it. No space bar follows
  // them, so the screen stays at the first page's prompt.
  scenario_.WriteLesson(kLessonName, {records.begin(), records.end()});
  scenario_.Run("B A");
}

std::vector<std::string> PageTurnLesson() { return TextPages(kPageTurnPages, LastPage::kPause); }

}  // namespace tessalum::bench
