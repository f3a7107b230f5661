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

// Four floats the compiler keeps in one SIMD register (GCC and Clang both
// know the notation), so the running values stay in registers.
typedef float Vec4 __attribute__((vector_size(16)));

inline Vec4 LoadVec4(const float* p)
{
    Vec4 v;
    __builtin_memcpy(&v, p, sizeof v);
    return v;
}

// Runs a row of independent lanes over the samples: lane l always sees
// channel l % C, so the lanes fold into the channels at the end and each step
// is a few vector instructions with no decision in them.
template <uint32_t C>
void AccumulateFixed(const float* x, size_t frames, ChannelStats* stats)
{
    constexpr size_t kVectors = C % 3 == 0 ? 3 : 4;
    constexpr size_t kLanes = kVectors * 4;
    static_assert(kLanes % C == 0);
    constexpr size_t kFramesPerStep = kLanes / C;
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    Vec4 mins[kVectors], maxes[kVectors], squares[kVectors];
    for (size_t j = 0; j < kVectors; ++j) {
        mins[j] = Vec4{} + kInfinity;
        maxes[j] = Vec4{} - kInfinity;
        squares[j] = Vec4{};
    }
    const size_t steps = frames / kFramesPerStep;
    for (size_t s = 0; s < steps; ++s, x += kLanes) {
        for (size_t j = 0; j < kVectors; ++j) {
            const Vec4 v = LoadVec4(x + 4 * j);
            mins[j] = v < mins[j] ? v : mins[j];
            maxes[j] = v > maxes[j] ? v : maxes[j];
            squares[j] += v * v;
        }
    }
    float laneMins[kLanes], laneMaxes[kLanes], laneSquares[kLanes];
    __builtin_memcpy(laneMins, mins, sizeof laneMins);
    __builtin_memcpy(laneMaxes, maxes, sizeof laneMaxes);
    __builtin_memcpy(laneSquares, squares, sizeof laneSquares);
    for (size_t l = 0; l < (frames % kFramesPerStep) * C; ++l) {
        laneMins[l] = Smaller(x[l], laneMins[l]);
        laneMaxes[l] = Larger(x[l], laneMaxes[l]);
        laneSquares[l] += x[l] * x[l];
    }
    for (size_t l = 0; l < kLanes; ++l) {
        ChannelStats& s = stats[l % C];
        s.Min = Smaller(laneMins[l], s.Min);
        s.Max = Larger(laneMaxes[l], s.Max);
        s.SumSquares += laneSquares[l];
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
    // Float sums are exact enough over a few hundred blocks; longer runs are
    // handed to the double total in pieces.
    constexpr uint64_t kBlocksPerStep = 8;
    constexpr uint64_t kBlocksPerFlush = 512;
    Vec4 lows[2] = {Vec4{} + stats.Min, Vec4{} + stats.Min};
    Vec4 highs[2] = {Vec4{} + stats.Max, Vec4{} + stats.Max};
    uint64_t i = first;
    while (end - i >= kBlocksPerStep) {
        const uint64_t pieceEnd = i + std::min((end - i) / kBlocksPerStep * kBlocksPerStep, kBlocksPerFlush);
        Vec4 sums[2] = {};
        for (; i < pieceEnd; i += kBlocksPerStep) {
            for (size_t j = 0; j < 2; ++j) {
                const Vec4 low = LoadVec4(mins + i + 4 * j);
                const Vec4 high = LoadVec4(maxes + i + 4 * j);
                lows[j] = low < lows[j] ? low : lows[j];
                highs[j] = high > highs[j] ? high : highs[j];
                sums[j] += LoadVec4(sumSquares + i + 4 * j);
            }
        }
        const Vec4 sum = sums[0] + sums[1];
        stats.SumSquares += static_cast<double>(sum[0]) + sum[1] + sum[2] + sum[3];
    }
    for (; i < end; ++i) {
        stats.Min = Smaller(mins[i], stats.Min);
        stats.Max = Larger(maxes[i], stats.Max);
        stats.SumSquares += sumSquares[i];
    }
    for (size_t j = 0; j < 2; ++j)
        for (size_t l = 0; l < 4; ++l) {
            stats.Min = Smaller(lows[j][l], stats.Min);
            stats.Max = Larger(highs[j][l], stats.Max);
        }
}

}  // namespace ms
