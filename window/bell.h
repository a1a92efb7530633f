// The bell (console/bell.h), played through SDL audio. SDL's audio is
// started when the bell sounds and stopped once it has been heard, so that
// no audio thread runs while the program waits. Without an audio device the bell is silent.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace tessalum {

inline constexpr int kBellSampleRate = 44100;

// One ring as signed 16-bit mono samples at `sample_rate`.
std::vector<std::int16_t> BellTone(int sample_rate);

class Bell {
 public:
  Bell() = default;
  ~Bell() { Close(); }
  Bell(const Bell&) = delete;
  Bell& operator=(const Bell&) = delete;

  // Queues one ring behind any still playing, so that none is cut short.
  void Sound();
  // Milliseconds until everything queued has been heard; none while the
  // device is closed.
  std::optional<std::uint32_t> MillisecondsToSilence() const;
  // Closes the device if everything queued has been heard by now.
  void CloseIfHeard();
  void Close();

 private:
  bool OpenDevice();

  SDL_AudioDeviceID device_ = 0;
  bool unavailable_ = false;           // opening failed once; the bell stays silent
  int sample_rate_ = kBellSampleRate;  // the device's
  std::vector<std::int16_t> tone_;     // at the device's rate
  std::uint64_t heard_by_ms_ = 0;      // on SDL's clock
};

}  // namespace tessalum
