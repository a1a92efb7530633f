// The cell rule that text front-ends show the canvas by (console/cell_view.h),
// over a whole screen of 2,000 cells.
#include <benchmark/benchmark.h>

#include "bench/bench_lessons.h"
#include "console/cell_view.h"

namespace tessalum::bench {

namespace {

// Lines 8 pixels apart down and 7 across the whole canvas: every cell shows
// its pixels as a braille pattern.
class FigureScreen {
 public:
  FigureScreen() {
    for (int y = 3; y < Screen::kHeight; y += 8) screen_.DrawLine(0, y, Screen::kWidth - 1, y);
    for (int x = 3; x < Screen::kWidth; x += 7) screen_.DrawLine(x, 0, x, Screen::kHeight - 1);
  }
  const Screen& screen() const { return screen_; }

 private:
  Screen screen_;
};

template <typename Shown>
void BM_ScreenText(benchmark::State& state) {
  const Shown shown;
  for (auto _ : state) benchmark::DoNotOptimize(ScreenText(shown.screen()));
  state.SetItemsProcessed(state.iterations() * Screen::kRows * Screen::kColumns);
}
BENCHMARK(BM_ScreenText<LessonPage>);
BENCHMARK(BM_ScreenText<FigureScreen>);

template <typename Shown>
void BM_CellSymbols(benchmark::State& state) {
  const Shown shown;
  for (auto _ : state) {
    for (int row = 1; row <= Screen::kRows; ++row) {
      for (int column = 1; column <= Screen::kColumns; ++column) {
        benchmark::DoNotOptimize(CellSymbol(shown.screen(), row, column));
      }
    }
  }
  state.SetItemsProcessed(state.iterations() * Screen::kRows * Screen::kColumns);
}
BENCHMARK(BM_CellSymbols<LessonPage>);
BENCHMARK(BM_CellSymbols<FigureScreen>);

}  // namespace

}  // namespace tessalum::bench
