// The terminal front-end's part of a page turn: bringing the terminal up to
// date with the screen, and the bytes that costs against the bytes of the
// cells that changed.
#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "bench/bench_lessons.h"
#include "bench/paced_platform.h"
#include "bench/pseudo_terminal.h"
#include "console/cell_view.h"
#include "console/cp437.h"
#include "terminal/cell_glyphs.h"
#include "terminal/pixel_display.h"
#include "terminal/pixel_picture.h"
#include "terminal/sixel_encoding.h"
#include "terminal/terminal_display.h"

namespace tessalum::bench {

namespace {

constexpr int kCells = Screen::kRows * Screen::kColumns;

// What each cell of the terminal shows, to find the cells that change.
class ShownCells {
 public:
  explicit ShownCells(const TerminalCharset& charset) : charset_(charset) {}

  // Takes the screen as shown and gives the UTF-8 bytes of the cells that
  // changed; `changed_cells` counts them.
  std::size_t Update(const Screen& screen, std::size_t& changed_cells) {
    std::size_t bytes = 0;
    std::string utf8;
    for (int row = 1; row <= Screen::kRows; ++row) {
      for (int column = 1; column <= Screen::kColumns; ++column) {
        const char32_t symbol = ShownSymbol(CellSymbol(screen, row, column), charset_);
        char32_t& shown = cells_[static_cast<std::size_t>((row - 1) * Screen::kColumns + column - 1)];
        if (symbol == shown) continue;
        shown = symbol;
        utf8.clear();
        AppendUtf8(utf8, symbol);
        bytes += utf8.size();
        ++changed_cells;
      }
    }
    return bytes;
  }

 private:
  TerminalCharset charset_;
  std::array<char32_t, kCells> cells_{};
};

// The space bar at a continue prompt, shown on an 80 by 25 xterm.
void BM_TerminalPageTurn(benchmark::State& state) {
  const testing::TemporaryFolder folder;
  WriteLesson(folder, PageTurnLesson());
  PseudoTerminal terminal;
  const TerminalCharset charset;
  TerminalDisplay display(charset);
  ShownCells shown(charset);
  PacedPlatform platform(state, kOpenLesson, PageTurnPresses());
  std::size_t written = 0;
  std::size_t changed_bytes = 0;
  std::size_t changed_cells = 0;
  platform.ShowWith([&](const Screen& screen) { display.ShowScreen(screen); });
  platform.InspectWith([&](const Screen& screen) {
    std::size_t cells = 0;
    const std::size_t bytes = shown.Update(screen, cells);
    const std::size_t output = terminal.TakeOutput();
    if (!platform.answering_timed_key()) return;
    written += output;
    changed_bytes += bytes;
    changed_cells += cells;
  });
  RunPaced(state, platform, folder.path());
  using benchmark::Counter;
  state.counters["written_bytes"] = Counter(static_cast<double>(written), Counter::kAvgIterations);
  state.counters["changed_cells"] = Counter(static_cast<double>(changed_cells), Counter::kAvgIterations);
  state.counters["changed_bytes"] = Counter(static_cast<double>(changed_bytes), Counter::kAvgIterations);
  state.counters["written_per_changed"] =
      changed_bytes == 0 ? 0.0 : static_cast<double>(written) / static_cast<double>(changed_bytes);
}
BENCHMARK(BM_TerminalPageTurn)->UseManualTime();

// A terminal of 8 by 16 pixel cells that draws sixel images, 80 by 25 cells.
constexpr PixelTerminal kSixelTerminal{PixelProtocol::kSixel, {8, 16}};

// The sixel encoding of just the canvas pixels that changed, enlarged as the
// terminal shows them: the least a page turn could send.
class ChangedRegion {
 public:
  std::size_t SixelBytes(const Screen& screen) {
    std::array<std::uint8_t, Screen::kHeight * Screen::kColumns> canvas;
    CopyCanvas(screen, canvas.data());
    const PixelRect changed = ChangedCanvas(shown_.data(), canvas.data());
    shown_ = canvas;
    if (changed.empty()) return 0;
    const PixelRect part{changed.x * fit_.scale_x, changed.y * fit_.scale_y, changed.width * fit_.scale_x,
                         changed.height * fit_.scale_y};
    return EncodeSixel(PicturePart(screen, fit_, part)).size();
  }

 private:
  PixelFit fit_ = *FitPixels(kSixelTerminal.cell, Screen::kRows);
  std::array<std::uint8_t, Screen::kHeight * Screen::kColumns> shown_{};
};

// The space bar at a continue prompt, shown as sixel pixels on a terminal of
// 80 by 25 cells of 8 by 16 pixels: only the cells that changed are sent.
void BM_SixelPageTurn(benchmark::State& state) {
  const testing::TemporaryFolder folder;
  WriteLesson(folder, PageTurnLesson());
  PseudoTerminal terminal;
  PixelDisplay picture(kSixelTerminal, terminal.terminal_fd());
  ChangedRegion region;
  PacedPlatform platform(state, kOpenLesson, PageTurnPresses());
  std::size_t written = 0;
  std::size_t region_bytes = 0;
  platform.ShowWith([&](const Screen& screen) { picture.Show(screen, Screen::kRows); });
  platform.InspectWith([&](const Screen& screen) {
    const std::size_t bytes = region.SixelBytes(screen);
    const std::size_t output = terminal.TakeOutput();
    if (!platform.answering_timed_key()) return;
    written += output;
    region_bytes += bytes;
  });
  RunPaced(state, platform, folder.path());
  using benchmark::Counter;
  state.counters["written_bytes"] = Counter(static_cast<double>(written), Counter::kAvgIterations);
  state.counters["region_sixel_bytes"] = Counter(static_cast<double>(region_bytes), Counter::kAvgIterations);
  state.counters["written_per_region"] =
      region_bytes == 0 ? 0.0 : static_cast<double>(written) / static_cast<double>(region_bytes);
}
BENCHMARK(BM_SixelPageTurn)->UseManualTime();

// The same with the whole picture sent at every key, as after a resize: the
// most a key costs.
void BM_SixelWholePicture(benchmark::State& state) {
  const testing::TemporaryFolder folder;
  WriteLesson(folder, PageTurnLesson());
  PseudoTerminal terminal;
  PixelDisplay picture(kSixelTerminal, terminal.terminal_fd());
  PacedPlatform platform(state, kOpenLesson, PageTurnPresses());
  std::size_t written = 0;
  platform.ShowWith([&](const Screen& screen) {
    picture.Forget();
    picture.Show(screen, Screen::kRows);
  });
  platform.InspectWith([&](const Screen&) {
    const std::size_t output = terminal.TakeOutput();
    if (platform.answering_timed_key()) written += output;
  });
  RunPaced(state, platform, folder.path());
  state.counters["written_bytes"] =
      benchmark::Counter(static_cast<double>(written), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SixelWholePicture)->UseManualTime();

// The cell rule as the terminal applies it, look-alikes included, over a
// page of a lesson.
void BM_TerminalCellRule(benchmark::State& state) {
  const LessonPage page;
  const TerminalCharset charset;
  for (auto _ : state) {
    for (int row = 1; row <= Screen::kRows; ++row) {
      for (int column = 1; column <= Screen::kColumns; ++column) {
        benchmark::DoNotOptimize(ShownSymbol(CellSymbol(page.screen(), row, column), charset));
      }
    }
  }
  state.SetItemsProcessed(state.iterations() * kCells);
}
BENCHMARK(BM_TerminalCellRule);

}  // namespace

}  // namespace tessalum::bench
