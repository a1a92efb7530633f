#include "window/bell.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>

#include "tests/window/test_window.h"

namespace tessalum {
namespace {

constexpr double kRingSeconds = 4 / 18.2;
constexpr double kSamplesPerPeriod = kBellSampleRate / 800.0;

std::vector<std::int16_t> ReadSamples(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::vector<std::int16_t> samples(bytes.size() / sizeof(std::int16_t));
  std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(std::int16_t));
  return samples;
}

// What a ring sounds like, read from its samples.
struct Sound {
  std::size_t first = 0;   // the first sample that is not silence
  std::size_t length = 0;  // from there to the last sample that is not silence
  double samples_per_period = 0;
  int loudest = 0;
  int loudest_first_ms = 0;  // in the first and last millisecond
  int loudest_last_ms = 0;
};

Sound Listen(const std::vector<std::int16_t>& samples) {
  Sound sound;
  std::size_t last = 0;
  bool found = false;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    if (samples[i] == 0) continue;
    if (!found) sound.first = i;
    found = true;
    last = i;
  }
  if (!found) return sound;
  sound.length = last + 1 - sound.first;
  std::size_t rises = 0;
  std::size_t first_rise = 0;
  std::size_t last_rise = 0;
  const std::size_t ms = kBellSampleRate / 1000;
  for (std::size_t i = sound.first; i <= last; ++i) {
    const int level = std::abs(samples[i]);
    sound.loudest = std::max(sound.loudest, level);
    if (i < sound.first + ms) sound.loudest_first_ms = std::max(sound.loudest_first_ms, level);
    if (i + ms > last) sound.loudest_last_ms = std::max(sound.loudest_last_ms, level);
    if (i > sound.first && samples[i - 1] < 0 && samples[i] > 0) {
      if (rises == 0) first_rise = i;
      last_rise = i;
      ++rises;
    }
  }
  if (rises > 1) sound.samples_per_period = double(last_rise - first_rise) / double(rises - 1);
  return sound;
}

void ExpectOneRing(const Sound& sound) {
  EXPECT_NEAR(sound.length / double(kBellSampleRate), kRingSeconds, 0.002);
  EXPECT_NEAR(sound.samples_per_period, kSamplesPerPeriod, 0.1) << "800 Hz";
  EXPECT_NEAR(sound.loudest, 32768 / 8, 32768 / 100) << "an eighth of full scale";
  // Faded in and out: no step from silence to full level.
  EXPECT_LT(sound.loudest_first_ms, sound.loudest / 2);
  EXPECT_LT(sound.loudest_last_ms, sound.loudest / 2);
}

TEST(BellTest, TheToneIsAQuietFadedSquareWaveOf800HzFor4TimerTicks) {
  ExpectOneRing(Listen(BellTone(kBellSampleRate)));
}

// Rings the bell `rings` times in a row on SDL's disk audio driver and gives
// what the device played, once it has closed.
std::vector<std::int16_t> RecordRings(int rings) {
  testing::TemporaryFolder folder;
  const std::filesystem::path recording = folder.path() / "bell.raw";
  testing::UseOffscreenDrivers(recording);
  Bell bell;
  for (int ring = 0; ring < rings; ++ring) bell.Sound();
  EXPECT_TRUE(bell.MillisecondsToSilence().has_value()) << "no audio device: " << SDL_GetError();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::optional<std::uint32_t> wait_ms = bell.MillisecondsToSilence()) {
    if (std::chrono::steady_clock::now() > deadline) {
      ADD_FAILURE() << "the audio device stayed open";
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(*wait_ms + 1));
    bell.CloseIfHeard();
  }
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "SDL's audio keeps running";
  bell.Close();
  SDL_Quit();
  return ReadSamples(recording);
}

TEST(BellTest, TheAudioDevicePlaysOneRingAtOnceAndClosesOnceItHasBeenHeard) {
  const Sound sound = Listen(RecordRings(1));
  ExpectOneRing(sound);
  EXPECT_LT(sound.first, std::size_t{kBellSampleRate / 10}) << "the ring starts at once";
}

TEST(BellTest, RingsInQuickSuccessionPlayOneAfterTheOtherInFull) {
  const std::vector<std::int16_t> samples = RecordRings(2);
  const std::vector<std::int16_t> tone = BellTone(kBellSampleRate);
  const Sound sound = Listen(samples);
  // Each ring begins and ends on a silent sample, so the two together sound
  // from the second sample of the first to the last but one of the second.
  ASSERT_EQ(sound.length, 2 * tone.size() - 2) << "the second ring follows the first without a gap";
  const auto start = samples.begin() + static_cast<std::ptrdiff_t>(sound.first - 1);
  EXPECT_TRUE(std::equal(tone.begin(), tone.end(), start));
  EXPECT_TRUE(std::equal(tone.begin(), tone.end(), start + static_cast<std::ptrdiff_t>(tone.size())));
}

TEST(BellTest, WithoutAnAudioDeviceTheBellIsSilentAndNothingFails) {
  ::setenv("SDL_AUDIODRIVER", "none-such", 1);
  Bell bell;
  bell.Sound();
  bell.Sound();
  EXPECT_FALSE(bell.MillisecondsToSilence().has_value());
  SDL_Quit();
}

// Standard error, as written by the process while `action` runs.
std::string StandardErrorOf(const std::function<void()>& action) {
  testing::TemporaryFolder folder;
  const std::filesystem::path file = folder.path() / "stderr";
  const int saved = ::dup(2);
  const int capture = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ::dup2(capture, 2);
  ::close(capture);
  action();
  ::dup2(saved, 2);
  ::close(saved);
  std::ifstream in(file);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(BellTest, WithoutASoundCardTheAlsaDriverLeavesTheBellSilentAndPrintsNothing) {
  ::setenv("SDL_AUDIODRIVER", "alsa", 1);
  // A card of this name exists nowhere, so ALSA fails as it does on a machine without one.
  ::setenv("ALSA_CARD", "tessalum-no-such-card", 1);
  Bell bell;
  const std::string printed = StandardErrorOf([&bell] {
    bell.Sound();
    bell.Sound();
  });
  ::unsetenv("ALSA_CARD");
  EXPECT_FALSE(bell.MillisecondsToSilence().has_value());
  EXPECT_EQ(printed, "");
  SDL_Quit();
}

}  // namespace
}  // namespace tessalum
