// What a student waits for in a lesson, on the headless front-end: the time
// from a key to the finished next screen.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/bench_lessons.h"
#include "bench/paced_platform.h"
#include "headless/headless_platform.h"
#include "shell/program.h"

namespace tessalum::bench {

namespace {

using testing::TemporaryFolder;

constexpr int kMostQuestions = 45;
constexpr int kFullPlayPages = 10'000;

// The space bar at a continue prompt: the lesson area cleared, a page of
// text, a grid with a triangle on it, and the prompt.
void BM_PageTurn(benchmark::State& state) {
  const TemporaryFolder folder;
  WriteLesson(folder, PageTurnLesson());
  PacedPlatform platform(state, kOpenLesson, PageTurnPresses());
  RunPaced(state, platform, folder.path());
}
BENCHMARK(BM_PageTurn)->UseManualTime();

// A letter at a question prompt: the status lines, the verdict and the
// continue prompt. The space bar to the next question is not timed.
void BM_QuestionVerdict(benchmark::State& state) {
  const TemporaryFolder folder;
  WriteLesson(folder, QuestionPages(kMostQuestions));
  int question = 1;
  bool at_question = true;
  PacedPlatform platform(state, kOpenLesson, [&]() -> Press {
    if (at_question) {
      at_question = false;
      // Right and wrong answers in turn.
      return {CharacterKey(question % 2 == 0 ? 'C' : 'A'), true};
    }
    at_question = true;
    if (question == kMostQuestions) {
      question = 1;
      return {CharacterKey('R'), false};
    }
    ++question;
    return {kSpaceKey, false};
  });
  RunPaced(state, platform, folder.path());
}
BENCHMARK(BM_QuestionVerdict)->UseManualTime();

// Back at the prompt of the third page: the walk back over two long pages
// of records and the second page drawn again. The space bar back to the
// third page is not timed.
void BM_StepBack(benchmark::State& state) {
  const TemporaryFolder folder;
  WriteLesson(folder, LongPages(4));
  std::vector<Key> to_third_page = kOpenLesson;
  to_third_page.insert(to_third_page.end(), {kSpaceKey, kSpaceKey});
  bool back_next = true;
  PacedPlatform platform(state, to_third_page, [&]() -> Press {
    const bool back = back_next;
    back_next = !back_next;
    return back ? Press{kBackKey, true} : Press{kSpaceKey, false};
  });
  RunPaced(state, platform, folder.path());
}
BENCHMARK(BM_StepBack)->UseManualTime();

// The whole program headless, from start-up through a lesson of 10,000
// pages to the menu again, as `tessalum --headless` runs it.
void BM_FullPlay(benchmark::State& state) {
  const TemporaryFolder folder;
  const std::vector<std::string> records = TextPages(kFullPlayPages, LastPage::kEnd);
  WriteLesson(folder, records);
  std::vector<Key> keys = kOpenLesson;
  keys.insert(keys.end(), kFullPlayPages, kSpaceKey);
  for (auto _ : state) {
    state.PauseTiming();
    HeadlessPlatform platform(keys);
    state.ResumeTiming();
    Program program(platform, folder.path());
    const RunEnd end = program.Run();
    const bool played_to_end = program.lesson().state().RecordNo == static_cast<int>(records.size());
    if (end.exit_status != 0 || !played_to_end) {
      state.SkipWithError(("the play did not reach its end: " + end.report).c_str());
      break;
    }
  }
  state.counters["page"] =
      benchmark::Counter(kFullPlayPages, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FullPlay)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace tessalum::bench
