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

SilenceScanner::SilenceScanner(const SampleLayout& layout, float threshold, uint64_t minSilenceFrames)
    : layout_(layout), threshold_(threshold), minSilence_(std::max<uint64_t>(1, minSilenceFrames)),
      decoded_(kChunkFrames * layout.Channels)
{
}

const float* SilenceScanner::Decoded(const char* bytes, size_t frames)
{
    DecodeFrames(layout_, bytes, frames, decoded_.data());
    return decoded_.data();
}

bool SilenceScanner::EncodedFrameIsSilent(const char* frame)
{
    return FrameIsSilent(Decoded(frame, 1), layout_.Channels, threshold_);
}

void SilenceScanner::Add(const char* bytes, size_t frames)
{
    while (frames > 0) {
        const size_t chunk = std::min(frames, kChunkFrames);
        if (minSilence_ >= kChunkFrames) AddByEdges(bytes, chunk);
        else AddEveryFrame(Decoded(bytes, chunk), chunk);
        bytes += chunk * layout_.BytesPerFrame;
        frames -= chunk;
    }
}

// A silence long enough to count cannot lie between two loud frames of the
// chunk, so only the silent frames at its two ends matter. Most chunks of a
// recording are loud from their first frame on: of those, only the frames
// from the end back to the last loud one are decoded.
void SilenceScanner::AddByEdges(const char* bytes, size_t frames)
{
    const uint32_t channels = layout_.Channels;
    size_t leading = 0, trailing = 0;
    if (!EncodedFrameIsSilent(bytes)) {
        while (EncodedFrameIsSilent(bytes + (frames - 1 - trailing) * layout_.BytesPerFrame)) ++trailing;
    } else {
        const float* samples = Decoded(bytes, frames);
        if (PeakOf(samples, frames * channels) < threshold_) {
            runLength_ += frames;
            position_ += frames;
            return;
        }
        leading = LeadingSilentFrames(samples, frames, channels, threshold_);
        trailing = TrailingSilentFrames(samples, frames, channels, threshold_);
    }
    runLength_ += leading;
    EndRun(position_ + leading);
    runLength_ = trailing;
    position_ += frames;
}

void SilenceScanner::AddEveryFrame(const float* interleaved, size_t frames)
{
    const uint32_t channels = layout_.Channels;
    for (size_t i = 0; i < frames; ++i, ++position_) {
        if (FrameIsSilent(interleaved + i * channels, channels, threshold_)) {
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
