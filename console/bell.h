// The bell every front-end sounds: an 800 Hz square wave for 4 ticks of the
// PC's 18.2 Hz timer, at about an eighth of full scale, faded in and out over
// a few milliseconds so that it starts and ends without a click.
#pragma once

namespace tessalum {

inline constexpr double kBellFrequencyHz = 800.0;
inline constexpr double kBellDurationSeconds = 4 / 18.2;
inline constexpr double kBellLevel = 1.0 / 8;  // of full scale
inline constexpr double kBellFadeSeconds = 0.004;

}  // namespace tessalum
