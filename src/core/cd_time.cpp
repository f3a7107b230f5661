/*
 * Converts positions between sample frames and CD frames and writes CD times as text; both
 * directions use the same integer conversion.
 */
#include "core/cd_time.h"

#include "core/frame_count.h"
#include "core/text_util.h"

namespace ms {

int64_t SampleFramesToCdFrames(int64_t frames, int32_t sampleRate)
{
    return ConvertFrameCount(frames, sampleRate, kCdFramesPerSecond);
}

int64_t CdFramesToSampleFrames(int64_t cdFrames, int32_t sampleRate)
{
    return ConvertFrameCount(cdFrames, kCdFramesPerSecond, sampleRate);
}

// The result may lie after the position: at 44100 Hz, 300 is nearer to 588 than to 0 and becomes
// 588.
int64_t SnapToCdFrame(int64_t frames, int32_t sampleRate)
{
    return CdFramesToSampleFrames(SampleFramesToCdFrames(frames, sampleRate), sampleRate);
}

std::string FormatCdFrames(int64_t cdFrames)
{
    // 4578 CD frames are 61 seconds and 3 frames, written "01:01:03".
    const int64_t seconds = cdFrames / kCdFramesPerSecond;
    return StrPrintf("%02lld:%02lld:%02lld", static_cast<long long>(seconds / 60), static_cast<long long>(seconds % 60),
                     static_cast<long long>(cdFrames % kCdFramesPerSecond));
}

}  // namespace ms
