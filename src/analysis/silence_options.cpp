#include "analysis/silence_options.h"

#include <algorithm>
#include <cmath>

#include "core/frame_count.h"

namespace ms {

SilenceOptions DefaultSilenceOptions(int32_t sampleRate)
{
    SilenceOptions options;
    options.MinSilenceFrames = static_cast<uint64_t>(std::max<int64_t>(1, SecondsToFrames(kDefaultMinSilenceSeconds, sampleRate)));
    options.MinTrackFrames = static_cast<uint64_t>(std::max<int64_t>(0, SecondsToFrames(kDefaultMinTrackSeconds, sampleRate)));
    options.PreRollFrames = static_cast<uint64_t>(std::max<int64_t>(0, SecondsToFrames(kDefaultPreRollSeconds, sampleRate)));
    return options;
}

float SilenceThresholdAmplitude(double thresholdDb)
{
    return static_cast<float>(std::pow(10.0, thresholdDb / 20.0));
}

}  // namespace ms
