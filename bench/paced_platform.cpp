/*
 * Plays the program inside a benchmark's loop, with the platform as both its screen and its
 * keyboard. Present notes when a screen is finished; the WaitForKey after it closes the running
 * measurement and chooses the next key. RunEnd, thrown from inside the program, is what stops the
 * play.
 */
#include "bench/paced_platform.h"

#include <string>

#include "console/run_end.h"
#include "shell/program.h"

namespace tessalum::bench {

PacedPlatform::PacedPlatform(benchmark::State& state, std::vector<Key> lead_in, std::function<Press()> next)
    : state_(state), lead_in_(std::move(lead_in)), next_(std::move(next)) {}

void PacedPlatform::Present(const Screen& screen) {
  if (show_) show_(screen);
  // Taken between the two hooks, so that showing is timed and inspecting is not.
  shown_at_ = Clock::now();
  if (inspect_) inspect_(screen);
}

Key PacedPlatform::WaitForKey() {
  if (timing_) {
    // The core presents the screen just before every wait.
    state_.SetIterationTime(std::chrono::duration<double>(shown_at_ - pressed_at_).count());
    timing_ = false;
  }
  if (next_lead_in_ < lead_in_.size()) return lead_in_[next_lead_in_++];
  Press press = next_();
  if (press.timed) {
    // Asked once for each timed key, so iterations match the times set above; untimed keys use
    // none.
    if (!state_.KeepRunning()) {
      measured_ = true;
      throw RunEnd{};
    }
    timing_ = true;
    pressed_at_ = Clock::now();
  }
  return std::move(press.key);
}

void RunPaced(benchmark::State& state, PacedPlatform& platform, const std::filesystem::path& directory) {
  // The program would be replaced at the hand-off: the run is over there.
  Program program(platform, directory, [](const auto&, const auto&) -> bool { throw RunEnd{}; });
  const RunEnd end = program.Run();
  if (!platform.measured()) {
    const std::string report = "the run ended early (status " + std::to_string(end.exit_status) + ") " + end.report;
    state.SkipWithError(report.c_str());
  }
}

std::function<Press()> PageTurnPresses() {
  return [page = 1]() mutable -> Press {
    // Pages 1 to 199 each give a timed space bar; page 200 gives R and the count restarts.
    if (page == kPageTurnPages) {
      page = 1;
      return {CharacterKey('R'), false};
    }
    ++page;
    return {kSpaceKey, true};
  };
}

}  // namespace tessalum::bench
