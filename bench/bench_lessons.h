// Lessons generated for the benchmarks, in the shapes that students wait on,
// and the keys that open them from the main menu.
#pragma once

#include <string>
#include <vector>

#include "console/key.h"
#include "console/screen.h"
#include "tests/support/run_binary.h"
#include "tests/support/scenario.h"

namespace tessalum::bench {

// Lesson BAA, which B and then A choose from the main menu.
inline const std::string kLessonName = "BAA";
inline const std::vector<Key> kOpenLesson = {CharacterKey('B'), CharacterKey('A')};

// How a lesson's last page ends.
enum class LastPage { kPause, kEnd };

// Pages of 18 text lines, a coordinate grid and a triangle on it, then a
// pause record. The text and the triangle differ from page to page.
std::vector<std::string> TextPages(int pages, LastPage last);

// Questions of section 0: the question record, the question and its five
// choices, and the answer record, whose answer is C.
std::vector<std::string> QuestionPages(int questions);

// Pages of 20 text lines and many figure records: a circle with chords, two
// triangles and three labels, then a pause record.
std::vector<std::string> LongPages(int pages);

// The lesson of page turns: TextPages(kPageTurnPages, LastPage::kPause),
// enough pages that restarting, untimed, is rare.
inline constexpr int kPageTurnPages = 200;
std::vector<std::string> PageTurnLesson();

// Writes the lesson as `kLessonName` in `folder`.
void WriteLesson(const testing::TemporaryFolder& folder, const std::vector<std::string>& records);

// The screen of the first page of TextPages at its continue prompt: text, a
// grid with a triangle, the prompt and the status lines.
class LessonPage {
 public:
  LessonPage();
  const Screen& screen() const { return scenario_.screen(); }

 private:
  testing::Scenario scenario_;
};

}  // namespace tessalum::bench
