#pragma once
// Counts of sample frames: the one conversion between sample rates and the
// one pair between frames and seconds. Everything that moves a position from
// one rate to another, or turns a time into frames, goes through here.

#include <cstdint>

namespace ms {

// `value` kept inside the range of a 32-bit frame position.
int32_t ClampToFrames(int64_t value);

// `frames` at `fromRate` counted at `toRate`: frames × toRate / fromRate,
// rounded to the nearest frame (a half away from zero), without overflowing on
// the way (at most INT64_MAX). Nearest, not truncated: a position taken to a
// higher rate and back comes home to the same frame.
// Unchanged when the rates agree or `fromRate` is not set: a list that never
// learnt its rate has nothing to convert from.
int64_t ConvertFrameCount(int64_t frames, int64_t fromRate, int64_t toRate);
// The same for a frame position, kept inside the 32-bit range.
int32_t ConvertFrames(int32_t frames, int32_t fromRate, int32_t toRate);

// truncate(seconds × sampleRate); 0 for a time that is no number, and at most
// the 64-bit range, so a caller can tell a time beyond the 32-bit positions.
int64_t SecondsToFrames(long double seconds, int32_t sampleRate);
// round(seconds × sampleRate): the frame a time printed in seconds came from.
// Exchange formats print times rounded to a fixed number of decimals, and only
// the nearest frame gives back the frame that was written. At most the 64-bit
// range, so a caller can refuse a time beyond the 32-bit positions.
int64_t SecondsToNearestFrame(long double seconds, int32_t sampleRate);

// True when `value` can be a position or length of a cue (the 32-bit range).
bool FitsFramePosition(int64_t value);

// A count of sample frames at `sampleRate` as seconds, in extended precision.
inline long double FramesToSeconds(long long frames, int sampleRate) {
  return static_cast<long double>(frames) /
         static_cast<long double>(sampleRate);
}

} // namespace ms
