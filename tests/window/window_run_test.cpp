#include "window/window_run.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "tests/window/test_window.h"

namespace tessalum {
namespace {

// Runs in a fresh folder, for the run's "." is the current directory.
class WindowRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(folder_.path());
    testing::UseOffscreenDrivers(folder_.path() / "audio.raw");
  }
  void TearDown() override { std::filesystem::current_path(previous_); }

  testing::TemporaryFolder folder_;
  std::filesystem::path previous_;
};

TEST_F(WindowRunTest, ClosingTheWindowEndsTheProgramWithStatusZeroAndClosesTheWindow) {
  // The window is closed as soon as SDL takes events, which is before the
  // program's first wait for a key.
  std::thread closer([] {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (SDL_PushEvent(&quit) != 1 && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  });
  const WindowRun run = RunWindow(std::nullopt, std::nullopt);
  closer.join();
  EXPECT_EQ(run.status, std::optional<int>(0));
  EXPECT_EQ(SDL_WasInit(SDL_INIT_EVERYTHING), 0u);
}

TEST_F(WindowRunTest, WithoutAWindowNothingRunsAndSdlSaysWhySoThatTheCallerCanChooseAnotherFrontEnd) {
  ::setenv("SDL_VIDEODRIVER", "none-such", 1);
  const WindowRun run = RunWindow(std::nullopt, std::nullopt);
  EXPECT_EQ(run.status, std::nullopt);
  EXPECT_NE(run.reason.find("none-such"), std::string::npos) << run.reason;
  EXPECT_EQ(SDL_WasInit(SDL_INIT_EVERYTHING), 0u);
}

}  // namespace
}  // namespace tessalum
