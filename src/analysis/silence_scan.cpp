#include "analysis/silence_scan.h"

#include <algorithm>

namespace ms {
namespace {

// Frames looked at together: a chunk whose every sample is quiet is one
// vectorised pass; in a loud one only its silent edges matter, as long as a
// silence cannot fit between two of its loud frames.
constexpr size_t kChunkFrames = 256;

// Four floats the compiler keeps in one SIMD register (GCC and Clang know the
// notation): the magnitude of a chunk is a few vector instructions per
// sixteen samples, with no decision in them.
typedef float Vec4 __attribute__((vector_size(16)));

inline Vec4 LoadVec4(const float* p)
{
    Vec4 v;
    __builtin_memcpy(&v, p, sizeof v);
    return v;
}

// The largest magnitude among `count` samples.
float PeakOf(const float* x, size_t count)
{
    constexpr size_t kVectors = 4;
    Vec4 highs[kVectors] = {}, lows[kVectors] = {};
    size_t i = 0;
    for (; i + 4 * kVectors <= count; i += 4 * kVectors) {
        for (size_t j = 0; j < kVectors; ++j) {
            const Vec4 v = LoadVec4(x + i + 4 * j);
            highs[j] = v > highs[j] ? v : highs[j];
            lows[j] = v < lows[j] ? v : lows[j];
        }
    }
    float peak = 0.0f;
    for (; i < count; ++i) peak = std::max(peak, std::max(x[i], -x[i]));
    for (size_t j = 0; j < kVectors; ++j)
        for (size_t l = 0; l < 4; ++l) peak = std::max(peak, std::max(highs[j][l], -lows[j][l]));
    return peak;
}

}  // namespace

bool FrameIsSilent(const float* frame, uint32_t channels, float threshold)
{
    for (uint32_t c = 0; c < channels; ++c)
        if (!(frame[c] < threshold && frame[c] > -threshold)) return false;
    return true;
}

size_t LeadingSilentFrames(const float* interleaved, size_t frames, uint32_t channels, float threshold)
{
    size_t silent = 0;
    while (silent < frames && FrameIsSilent(interleaved + silent * channels, channels, threshold)) ++silent;
    return silent;
}

size_t TrailingSilentFrames(const float* interleaved, size_t frames, uint32_t channels, float threshold)
{
    size_t silent = 0;
    while (silent < frames && FrameIsSilent(interleaved + (frames - 1 - silent) * channels, channels, threshold))
        ++silent;
    return silent;
}

SilenceScanner::SilenceScanner(uint32_t channels, float threshold, uint64_t minSilenceFrames)
    : channels_(channels), threshold_(threshold), minSilence_(std::max<uint64_t>(1, minSilenceFrames))
{
}

void SilenceScanner::Add(const float* interleaved, size_t frames)
{
    while (frames > 0) {
        const size_t chunk = std::min(frames, kChunkFrames);
        // Most chunks of a recording are loud from their first frame on: they
        // need no look at their other samples to be known as loud.
        const bool mayBeSilent = FrameIsSilent(interleaved, channels_, threshold_);
        if (mayBeSilent && PeakOf(interleaved, chunk * channels_) < threshold_) {
            runLength_ += chunk;
            position_ += chunk;
        } else if (minSilence_ >= kChunkFrames) {
            AddLoudChunk(interleaved, chunk);
        } else {
            AddEveryFrame(interleaved, chunk);
        }
        interleaved += chunk * channels_;
        frames -= chunk;
    }
}

// A silence long enough to count cannot lie between two loud frames of the
// chunk, so only the silent frames at its two ends matter.
void SilenceScanner::AddLoudChunk(const float* interleaved, size_t frames)
{
    const size_t leading = LeadingSilentFrames(interleaved, frames, channels_, threshold_);
    runLength_ += leading;
    EndRun(position_ + leading);
    runLength_ = TrailingSilentFrames(interleaved, frames, channels_, threshold_);
    position_ += frames;
}

void SilenceScanner::AddEveryFrame(const float* interleaved, size_t frames)
{
    for (size_t i = 0; i < frames; ++i, ++position_) {
        if (FrameIsSilent(interleaved + i * channels_, channels_, threshold_)) {
            ++runLength_;
        } else {
            EndRun(position_);
            runLength_ = 0;
        }
    }
}

void SilenceScanner::EndRun(uint64_t at)
{
    if (runLength_ >= minSilence_) silences_.push_back({at - runLength_, at});
}

std::vector<FrameSpan> SilenceScanner::Finish()
{
    EndRun(position_);
    runLength_ = 0;
    return std::move(silences_);
}

}  // namespace ms
