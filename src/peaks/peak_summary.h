#pragma once
// The reduced picture of a WAV file's samples from which the waveform strip
// draws any zoom: per channel, the minimum, maximum and RMS of every block of
// kFineBlockFrames frames, and again of every kCoarseBlockFrames frames.
//
// One writer (the peak job's worker thread) fills it front to back; any
// number of readers (the UI thread) may read at the same time. Storage is
// reserved for the whole file before the first block is written, so a reader
// never sees memory move; a block is readable once FramesDone() has passed
// its end (release on publish, acquire on read).

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "peaks/block_stats.h"

namespace ms {

// Full scale is -1.0 .. 1.0 whatever the file's format (float files may go
// beyond it).
struct PeakValues {
    float Min = 0.0f;
    float Max = 0.0f;
    float Rms = 0.0f;
};

class PeakSummary {
public:
    static constexpr uint32_t kFineBlockFrames = 256;
    static constexpr uint32_t kCoarseBlockFrames = 65536;

    PeakSummary(uint32_t channels, uint64_t totalFrames);
    PeakSummary(const PeakSummary&) = delete;
    PeakSummary& operator=(const PeakSummary&) = delete;

    uint32_t Channels() const { return channels_; }
    // Frames of sample data the file holds (a `data` chunk that claims more
    // than the file holds counts what is there).
    uint64_t TotalFrames() const { return totalFrames_; }
    // Frames summarised so far; grows to TotalFrames() when the job finishes.
    uint64_t FramesDone() const { return framesDone_.load(std::memory_order_acquire); }
    bool Complete() const { return FramesDone() == totalFrames_; }

    // Min, max and RMS of `channel` over the fine blocks that frames
    // [first, first + count) touch, clipped to FramesDone(): whole coarse
    // blocks inside the span and fine blocks at its edges. All zero for an
    // empty or not yet summarised span.
    PeakValues Range(uint32_t channel, uint64_t first, uint64_t count) const;

    // The largest magnitude among `channel`'s samples in fine block `block`
    // (frames from block × kFineBlockFrames on); the block must lie below
    // FramesDone(). A search over every block of a long file calls this a
    // million times, so it is a plain lookup.
    float FineBlockPeak(uint32_t channel, uint64_t block) const;

    // Writer side: `frames` whole interleaved frames following those already
    // added (frames past TotalFrames() are ignored); blocks become visible to
    // readers as they complete, and the last, partial block when the total
    // is reached.
    void AddFrames(const float* interleaved, size_t frames);

private:
    // One level of blocks, each array channel after channel, so that a reader
    // scanning one channel reads contiguous memory.
    struct Level {
        uint64_t Blocks = 0;
        std::unique_ptr<float[]> Mins, Maxes, SumSquares;

        void Reserve(uint32_t channels, uint64_t blocks);
        void Store(uint32_t channel, uint64_t block, const ChannelStats& stats);
        void Fold(uint32_t channel, uint64_t first, uint64_t end, ChannelStats& into) const;
    };

    void FinishFineBlock();
    void FinishCoarseBlock(uint64_t coarseBlock);

    uint32_t channels_;
    uint64_t totalFrames_;
    std::atomic<uint64_t> framesDone_{0};
    Level fine_;
    Level coarse_;
    // Writer only: the fine block being filled.
    std::vector<ChannelStats> pending_;
    uint32_t pendingFrames_ = 0;
    uint64_t framesAdded_ = 0;
};

}  // namespace ms
