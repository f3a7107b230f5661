#include "peaks/block_stats.h"

#include <algorithm>

namespace ms {
namespace {

// `a < b ? a : b` rather than std::min: it is what one SIMD min instruction
// computes, so the loops below vectorise without relaxing float semantics.
inline float Smaller(float a, float b)
{
    return a < b ? a : b;
}

inline float Larger(float a, float b)
{
    return a > b ? a : b;
}

// Runs a row of independent lanes over the samples: lane l always sees
// channel l % C, so the lanes fold into the channels at the end and the inner
// loop has a fixed length the compiler turns into vector instructions.
template <uint32_t C>
void AccumulateFixed(const float* x, size_t frames, ChannelStats* stats)
{
    constexpr size_t kFramesPerStep = C >= 16 ? 1 : 16 / C;
    constexpr size_t kLanes = C * kFramesPerStep;
    float mins[kLanes], maxes[kLanes], squares[kLanes];
    for (size_t l = 0; l < kLanes; ++l) {
        mins[l] = stats[l % C].Min;
        maxes[l] = stats[l % C].Max;
        squares[l] = 0.0f;
    }
    const size_t steps = frames / kFramesPerStep;
    for (size_t s = 0; s < steps; ++s, x += kLanes) {
        for (size_t l = 0; l < kLanes; ++l) {
            const float v = x[l];
            mins[l] = Smaller(v, mins[l]);
            maxes[l] = Larger(v, maxes[l]);
            squares[l] += v * v;
        }
    }
    for (size_t l = 0; l < (frames % kFramesPerStep) * C; ++l) {
        mins[l] = Smaller(x[l], mins[l]);
        maxes[l] = Larger(x[l], maxes[l]);
        squares[l] += x[l] * x[l];
    }
    for (size_t l = 0; l < kLanes; ++l) {
        ChannelStats& s = stats[l % C];
        s.Min = Smaller(mins[l], s.Min);
        s.Max = Larger(maxes[l], s.Max);
        s.SumSquares += squares[l];
    }
}

void AccumulateAnyChannels(const float* x, size_t frames, uint32_t channels, ChannelStats* stats)
{
    for (uint32_t c = 0; c < channels; ++c) {
        ChannelStats& s = stats[c];
        float sum = 0.0f;
        for (size_t f = 0; f < frames; ++f) {
            const float v = x[f * channels + c];
            s.Min = Smaller(v, s.Min);
            s.Max = Larger(v, s.Max);
            sum += v * v;
        }
        s.SumSquares += sum;
    }
}

}  // namespace

void AccumulateFrames(const float* interleaved, size_t frames, uint32_t channels, ChannelStats* perChannel)
{
    switch (channels) {
    case 1: return AccumulateFixed<1>(interleaved, frames, perChannel);
    case 2: return AccumulateFixed<2>(interleaved, frames, perChannel);
    case 3: return AccumulateFixed<3>(interleaved, frames, perChannel);
    case 4: return AccumulateFixed<4>(interleaved, frames, perChannel);
    case 6: return AccumulateFixed<6>(interleaved, frames, perChannel);
    case 8: return AccumulateFixed<8>(interleaved, frames, perChannel);
    default: return AccumulateAnyChannels(interleaved, frames, channels, perChannel);
    }
}

void FoldBlocks(const float* mins, const float* maxes, const float* sumSquares, uint64_t first, uint64_t end,
                ChannelStats& stats)
{
    constexpr size_t kLanes = 8;
    float laneMins[kLanes], laneMaxes[kLanes];
    double laneSums[kLanes] = {};
    std::fill_n(laneMins, kLanes, stats.Min);
    std::fill_n(laneMaxes, kLanes, stats.Max);
    uint64_t i = first;
    for (; i + kLanes <= end; i += kLanes) {
        for (size_t l = 0; l < kLanes; ++l) {
            laneMins[l] = Smaller(mins[i + l], laneMins[l]);
            laneMaxes[l] = Larger(maxes[i + l], laneMaxes[l]);
            laneSums[l] += sumSquares[i + l];
        }
    }
    for (size_t l = 0; i < end; ++i, ++l) {
        laneMins[l] = Smaller(mins[i], laneMins[l]);
        laneMaxes[l] = Larger(maxes[i], laneMaxes[l]);
        laneSums[l] += sumSquares[i];
    }
    for (size_t l = 0; l < kLanes; ++l) {
        stats.Min = Smaller(laneMins[l], stats.Min);
        stats.Max = Larger(laneMaxes[l], stats.Max);
        stats.SumSquares += laneSums[l];
    }
}

}  // namespace ms
