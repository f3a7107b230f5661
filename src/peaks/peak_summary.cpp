/*
 * Reduces interleaved frames to a minimum, maximum and sum of squares per channel at two block
 * sizes, and folds those blocks together again to answer queries over a span. AddFrames gathers
 * frames in pending_ until a fine block is full, FinishFineBlock stores it, and after a run of 256
 * FinishCoarseBlock folds them into one coarse block. framesDone_ is published after those stores,
 * so Range reads blocks that are already written.
 */
#include "peaks/peak_summary.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace ms {
namespace {

constexpr uint64_t kFinePerCoarse = PeakSummary::kCoarseBlockFrames / PeakSummary::kFineBlockFrames;

// Rounds up without adding to `frames`, so it cannot wrap near the top of the range: 512 frames of
// 256 make 2 blocks, 513 make 3.
uint64_t BlocksFor(uint64_t frames, uint64_t framesPerBlock)
{
    return frames / framesPerBlock + (frames % framesPerBlock != 0);
}

}  // namespace

void PeakSummary::Level::Reserve(uint32_t channels, uint64_t blocks)
{
    size_t entries = 0;
    if (__builtin_mul_overflow(uint64_t{channels}, blocks, &entries) || entries > SIZE_MAX / sizeof(float))
        throw std::bad_alloc();
    Blocks = blocks;
    // Left uninitialised: no reader looks at a block before it is written, and
    // untouched pages of a long file cost no memory until the worker gets there.
    Mins = std::make_unique_for_overwrite<float[]>(entries);
    Maxes = std::make_unique_for_overwrite<float[]>(entries);
    SumSquares = std::make_unique_for_overwrite<float[]>(entries);
}

void PeakSummary::Level::Store(uint32_t channel, uint64_t block, const ChannelStats& stats)
{
    // Channels follow one another: with 10 blocks per channel, block 3 of channel 1 is entry 13.
    const uint64_t at = channel * Blocks + block;
    Mins[at] = stats.Min;
    Maxes[at] = stats.Max;
    SumSquares[at] = static_cast<float>(stats.SumSquares);
}

void PeakSummary::Level::Fold(uint32_t channel, uint64_t first, uint64_t end, ChannelStats& into) const
{
    const uint64_t base = channel * Blocks;
    FoldBlocks(Mins.get() + base, Maxes.get() + base, SumSquares.get() + base, first, end, into);
}

PeakSummary::PeakSummary(uint32_t channels, uint64_t totalFrames)
    : channels_(channels), totalFrames_(totalFrames), pending_(channels)
{
    fine_.Reserve(channels, BlocksFor(totalFrames, kFineBlockFrames));
    coarse_.Reserve(channels, BlocksFor(totalFrames, kCoarseBlockFrames));
}

void PeakSummary::AddFrames(const float* interleaved, size_t frames)
{
    uint64_t left = std::min<uint64_t>(frames, totalFrames_ - framesAdded_);
    while (left > 0) {
        // A fine block may span calls: with 200 frames pending, 300 new ones split into 56 that
        // complete the block and 244 that start the next.
        const auto take = static_cast<uint32_t>(std::min<uint64_t>(left, kFineBlockFrames - pendingFrames_));
        AccumulateFrames(interleaved, take, channels_, pending_.data());
        pendingFrames_ += take;
        framesAdded_ += take;
        interleaved += size_t{take} * channels_;
        left -= take;
        if (pendingFrames_ == kFineBlockFrames || framesAdded_ == totalFrames_) FinishFineBlock();
    }
    // Once per call, not per block: readers need no finer news than this.
    framesDone_.store(framesAdded_ - pendingFrames_, std::memory_order_release);
}

void PeakSummary::FinishFineBlock()
{
    // The block is that of the last frame added, hence the -1: at 512 frames it is 511 / 256 = 1,
    // while 512 / 256 would name the next one.
    const uint64_t block = (framesAdded_ - 1) / kFineBlockFrames;
    for (uint32_t c = 0; c < channels_; ++c) {
        fine_.Store(c, block, pending_[c]);
        pending_[c] = ChannelStats{};
    }
    pendingFrames_ = 0;
    if ((block + 1) % kFinePerCoarse == 0 || framesAdded_ == totalFrames_) FinishCoarseBlock(block / kFinePerCoarse);
}

void PeakSummary::FinishCoarseBlock(uint64_t coarseBlock)
{
    const uint64_t first = coarseBlock * kFinePerCoarse;
    const uint64_t end = std::min(first + kFinePerCoarse, fine_.Blocks);
    for (uint32_t c = 0; c < channels_; ++c) {
        ChannelStats stats;
        fine_.Fold(c, first, end, stats);
        coarse_.Store(c, coarseBlock, stats);
    }
}

PeakValues PeakSummary::Range(uint32_t channel, uint64_t first, uint64_t count) const
{
    const uint64_t done = FramesDone();
    if (channel >= channels_ || first >= done || count == 0) return {};
    // Clipping the count before adding keeps a huge `count` from overflowing the sum.
    const uint64_t end = first + std::min(count, done - first);
    const uint64_t fineFirst = first / kFineBlockFrames;
    const uint64_t fineEnd = BlocksFor(end, kFineBlockFrames);
    // Coarse blocks must lie wholly inside the span, so the start rounds up and the end rounds
    // down. Frames 1000 up to 201000 touch fine blocks 3 to 785: coarse blocks 1 and 2 stand for
    // 256 to 767, and the fine level supplies 3 to 255 and 768 to 785.
    const uint64_t coarseFirst = BlocksFor(fineFirst, kFinePerCoarse);
    const uint64_t coarseEnd = fineEnd / kFinePerCoarse;

    ChannelStats stats;
    if (coarseFirst < coarseEnd) {
        fine_.Fold(channel, fineFirst, coarseFirst * kFinePerCoarse, stats);
        coarse_.Fold(channel, coarseFirst, coarseEnd, stats);
        fine_.Fold(channel, coarseEnd * kFinePerCoarse, fineEnd, stats);
    } else {
        fine_.Fold(channel, fineFirst, fineEnd, stats);
    }
    // The blocks' own frames, the file's last block being the only short one.
    const uint64_t frames = std::min(fineEnd * kFineBlockFrames, done) - fineFirst * kFineBlockFrames;
    return {stats.Min, stats.Max, static_cast<float>(std::sqrt(stats.SumSquares / static_cast<double>(frames)))};
}

float PeakSummary::FineBlockPeak(uint32_t channel, uint64_t block) const
{
    const uint64_t at = channel * fine_.Blocks + block;
    // The minimum can have the larger magnitude: -0.8 and 0.3 give 0.8.
    return std::max(std::fabs(fine_.Mins[at]), std::fabs(fine_.Maxes[at]));
}

}  // namespace ms
