#pragma once
// Minutes:seconds:frames, the time notation of CD cue sheets (75 frames to
// the second).

#include <cstdint>
#include <string>

namespace ms {

inline constexpr int kCdFramesPerSecond = 75;

// The CD frame a position of `frames` sample frames at `sampleRate` falls on:
// the nearest one, a half carried into the next (74.5 frames past a second is
// the next second). Counted in integers, so every position exactly half a CD
// frame past another rounds the same way. Every CD time of a sheet, and every
// cut made on a CD frame, goes through here.
int64_t SampleFramesToCdFrames(int64_t frames, int32_t sampleRate);
// The sample frame a CD frame begins on at `sampleRate` (the nearest one where
// a CD frame is no whole number of samples).
int64_t CdFramesToSampleFrames(int64_t cdFrames, int32_t sampleRate);
// A position moved to the start of the CD frame a sheet writes for it: a cut
// made here falls where a reader of the sheet cuts.
int64_t SnapToCdFrame(int64_t frames, int32_t sampleRate);

// "%02d:%02d:%02d" of a count of CD frames (minutes grow past 99).
std::string FormatCdFrames(int64_t cdFrames);

}  // namespace ms
