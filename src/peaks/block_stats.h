#pragma once
// The inner loops of the waveform summary: minimum, maximum and sum of
// squares over runs of samples. Kept apart so they can be built for speed.

#include <cstddef>
#include <cstdint>
#include <limits>

namespace ms {

struct ChannelStats {
    float Min = std::numeric_limits<float>::infinity();
    float Max = -std::numeric_limits<float>::infinity();
    double SumSquares = 0.0;
};

// Folds `frames` interleaved frames of `channels` samples into `perChannel`
// (one entry per channel).
void AccumulateFrames(const float* interleaved, size_t frames, uint32_t channels, ChannelStats* perChannel);

// Folds entries [first, end) of parallel per-block arrays into `stats`.
void FoldBlocks(const float* mins, const float* maxes, const float* sumSquares, uint64_t first, uint64_t end,
                ChannelStats& stats);

}  // namespace ms
