// A platform whose keys come from a benchmark's loop. Keys that lead to the
// place measured are typed ahead; after them the benchmark chooses each key
// as it is asked for, and the time from a timed key to the finished next
// screen (the moment the program waits again) is one iteration.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <vector>

#include "bench/bench_lessons.h"
#include "console/platform.h"
#include "console/screen.h"

namespace tessalum::bench {

// One key to type, and whether its answer is measured.
struct Press {
  Key key;
  bool timed = true;
};

class PacedPlatform final : public Platform {
 public:
  using ScreenHook = std::function<void(const Screen&)>;

  // `lead_in` keys are typed first, untimed; then `next` chooses every key.
  // Runs on the benchmark's manual time (UseManualTime).
  PacedPlatform(benchmark::State& state, std::vector<Key> lead_in, std::function<Press()> next);

  // How a front-end brings the screen up to date (timed; none for the
  // headless front-end, whose Present does nothing), and what the benchmark
  // looks at afterwards, off the clock.
  void ShowWith(ScreenHook show) { show_ = std::move(show); }
  void InspectWith(ScreenHook inspect) { inspect_ = std::move(inspect); }

  void Present(const Screen& screen) override;
  // Ends the run, by RunEnd, when the benchmark has measured enough.
  Key WaitForKey() override;
  void SoundBell() override {}
  bool GetCapsLock() override { return caps_lock_; }
  void SwitchCapsLockOn() override { caps_lock_ = true; }
  void EndIfInterrupted() override {}
  void ReleaseDisplay() override {}
  void RestoreDisplay() override {}

  // Whether the screen being presented answers a timed key.
  bool answering_timed_key() const { return timing_; }
  // True once the benchmark's loop has run to its end.
  bool measured() const { return measured_; }

 private:
  using Clock = std::chrono::steady_clock;

  benchmark::State& state_;
  std::vector<Key> lead_in_;
  std::size_t next_lead_in_ = 0;
  std::function<Press()> next_;
  ScreenHook show_;
  ScreenHook inspect_;
  bool timing_ = false;
  Clock::time_point pressed_at_;
  Clock::time_point shown_at_;
  bool measured_ = false;
  bool caps_lock_ = false;
};

// Runs the whole program on `platform` with the lessons of `directory`; a run
// that ends before the benchmark has measured enough skips it with the
// run's report.
void RunPaced(benchmark::State& state, PacedPlatform& platform, const std::filesystem::path& directory);

// Keys for the page-turn lesson once it is open: the space bar, timed, at
// every page; R, untimed, at the last, so the pages never run out.
std::function<Press()> PageTurnPresses();

}  // namespace tessalum::bench
