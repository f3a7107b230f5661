/*
 * Turns default times in seconds into frames at a file's rate, and a dBFS threshold into a linear
 * amplitude.
 */
#include "analysis/silence_options.h"

#include <algorithm>
#include <cmath>

#include "core/frame_count.h"

namespace ms {

namespace {

uint64_t FramesOf(double seconds, int32_t sampleRate)
{
    // A negative count would wrap to a huge unsigned value, so it becomes 0.
    return static_cast<uint64_t>(std::max<int64_t>(0, SecondsToFrames(seconds, sampleRate)));
}

}  // namespace

SilenceOptions DefaultSilenceOptions(int32_t sampleRate)
{
    SilenceOptions options;
    options.MinSilenceFrames = std::max<uint64_t>(1, FramesOf(kDefaultMinSilenceSeconds, sampleRate));
    options.MinTrackFrames = FramesOf(kDefaultMinTrackSeconds, sampleRate);
    options.PreRollFrames = FramesOf(kDefaultPreRollSeconds, sampleRate);
    return options;
}

float SilenceThresholdAmplitude(double thresholdDb)
{
    // -50 dBFS gives 10^-2.5, about 0.0032.
    return static_cast<float>(std::pow(10.0, thresholdDb / 20.0));
}

}  // namespace ms
