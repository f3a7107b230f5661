#pragma once
// Minutes:seconds:frames, the time notation of CD cue sheets (75 frames to
// the second).

#include <string>

namespace ms {

inline constexpr int kCdFramesPerSecond = 75;

// "%02d:%02d:%02d" of t seconds, the frame rounded to the nearest and
// carried into the seconds when it reaches 75.
std::string FormatCdTime(long double seconds);

}  // namespace ms
