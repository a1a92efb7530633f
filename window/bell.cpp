#include "window/bell.h"

#include <dlfcn.h>

#include <algorithm>
#include <cmath>

#include "console/bell.h"

namespace tessalum {

namespace {

constexpr double kAmplitude = 32768.0 * kBellLevel;
constexpr int kBufferSamples = 1024;
// Time for the device's own buffers to play out after SDL has taken the last
// queued sample, before the device may be closed.
constexpr std::uint64_t kPlayOutMs = 250;

// The ALSA library, which SDL links, writes its errors to standard error: on a
// machine without a sound card, eight lines at the first bell. The bell is
// then silent, and that needs no words, so its error handler is replaced by
// one that says nothing, if that library is in the process at all.
extern "C" void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

void SilenceAlsaErrors() {
  using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetErrorHandler = int (*)(ErrorHandler);
  void* alsa = ::dlopen("libasound.so.2", RTLD_NOW | RTLD_NOLOAD);
  if (alsa == nullptr) return;
  if (auto set = reinterpret_cast<SetErrorHandler>(::dlsym(alsa, "snd_lib_error_set_handler"))) set(IgnoreAlsaError);
  ::dlclose(alsa);
}

}  // namespace

std::vector<std::int16_t> BellTone(int sample_rate) {
  const int count = static_cast<int>(std::lround(kBellDurationSeconds * sample_rate));
  const double fade = kBellFadeSeconds * sample_rate;
  std::vector<std::int16_t> samples(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const double phase = std::fmod(i * kBellFrequencyHz / sample_rate, 1.0);
    const double envelope = std::min({1.0, i / fade, (count - 1 - i) / fade});
    const double level = (phase < 0.5 ? kAmplitude : -kAmplitude) * envelope;
    samples[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(std::lround(level));
  }
  return samples;
}

// The audio subsystem is started with the device and stopped with it, for
// some of SDL's audio drivers keep a thread awake that watches for devices.
bool Bell::OpenDevice() {
  SilenceAlsaErrors();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  SDL_AudioSpec wanted{};
  wanted.freq = kBellSampleRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = kBufferSamples;
  SDL_AudioSpec obtained{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device_ == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  sample_rate_ = obtained.freq;
  tone_ = BellTone(sample_rate_);
  return true;
}

void Bell::Sound() {
  if (unavailable_) return;
  if (device_ == 0 && !OpenDevice()) {
    unavailable_ = true;
    return;
  }
  const auto bytes = static_cast<Uint32>(tone_.size() * sizeof(std::int16_t));
  if (SDL_QueueAudio(device_, tone_.data(), bytes) != 0) return;
  // A new device starts paused; playing only once the ring is queued starts it without a gap.
  SDL_PauseAudioDevice(device_, 0);
  const std::uint64_t queued_ms =
      SDL_GetQueuedAudioSize(device_) * 1000 / sizeof(std::int16_t) / static_cast<std::uint64_t>(sample_rate_);
  heard_by_ms_ = SDL_GetTicks64() + queued_ms + kPlayOutMs;
}

std::optional<std::uint32_t> Bell::MillisecondsToSilence() const {
  if (device_ == 0) return std::nullopt;
  const std::uint64_t now = SDL_GetTicks64();
  return static_cast<std::uint32_t>(heard_by_ms_ > now ? heard_by_ms_ - now : 0);
}

void Bell::CloseIfHeard() {
  if (device_ != 0 && SDL_GetTicks64() >= heard_by_ms_) Close();
}

void Bell::Close() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  device_ = 0;
}

}  // namespace tessalum
