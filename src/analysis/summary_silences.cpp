/*
 * Finds silences by walking the fine blocks front to back and joining neighbouring silent ones
 * into a run. BlockEdges then reads the loud block on either side of the run, and the run grows by
 * the quiet frames that touch it. The length is tested only after that growth. One failed read
 * gives up the whole search, including silences already found.
 */
#include "analysis/summary_silences.h"

#include <algorithm>
#include <vector>

namespace ms {
namespace {

constexpr uint64_t kBlock = PeakSummary::kFineBlockFrames;

// Keeps references to the summary and the reader, so both must outlive it. The one buffer is
// overwritten by each SilentFrames call.
class BlockEdges {
public:
    BlockEdges(const PeakSummary& summary, const SampleReader& samples, float threshold)
        : summary_(summary), samples_(samples), threshold_(threshold),
          blocks_((summary.TotalFrames() + kBlock - 1) / kBlock), buffer_(kBlock * summary.Channels())
    {
    }

    uint64_t Blocks() const { return blocks_; }

    bool IsSilent(uint64_t block) const
    {
        // One loud channel makes the block loud. A peak equal to the threshold is loud, and so is
        // a NaN, which fails the comparison.
        for (uint32_t c = 0; c < summary_.Channels(); ++c)
            if (!(summary_.FineBlockPeak(c, block) < threshold_)) return false;
        return true;
    }

    // Silent frames at the start (or end) of the block, read from the file; nothing when the
    // read failed.
    std::optional<uint64_t> SilentFrames(uint64_t block, bool atEnd)
    {
        const uint64_t first = block * kBlock;
        // The file's last block may be shorter than the others.
        const size_t frames = static_cast<size_t>(std::min(kBlock, summary_.TotalFrames() - first));
        if (samples_.Read(first, frames, buffer_.data()) != frames) return std::nullopt;
        const uint32_t channels = summary_.Channels();
        return atEnd ? TrailingSilentFrames(buffer_.data(), frames, channels, threshold_)
                     : LeadingSilentFrames(buffer_.data(), frames, channels, threshold_);
    }

private:
    const PeakSummary& summary_;
    const SampleReader& samples_;
    float threshold_;
    uint64_t blocks_;
    std::vector<float> buffer_;
};

}  // namespace

bool SummaryFindsSilences(const PeakSummary& summary, uint64_t minSilenceFrames)
{
    // With blocks of 4 frames the least is 7: frames 1 to 7 hold the whole block 4 to 7, while the
    // six frames 1 to 6 hold none.
    return summary.Complete() && minSilenceFrames >= 2 * kBlock - 1;
}

std::optional<std::vector<FrameSpan>> FindSilencesInSummary(const PeakSummary& summary, const SampleReader& samples,
                                                            float threshold, uint64_t minSilenceFrames)
{
    BlockEdges edges(summary, samples, threshold);
    std::vector<FrameSpan> silences;
    for (uint64_t block = 0; block < edges.Blocks();) {
        if (!edges.IsSilent(block)) {
            ++block;
            continue;
        }
        uint64_t end = block + 1;
        while (end < edges.Blocks() && edges.IsSilent(end)) ++end;
        FrameSpan silence{block * kBlock, std::min(end * kBlock, summary.TotalFrames())};
        // The loud blocks either side end (begin) with the rest of the silence.
        const auto before = block > 0 ? edges.SilentFrames(block - 1, true) : uint64_t{0};
        const auto after = end < edges.Blocks() ? edges.SilentFrames(end, false) : uint64_t{0};
        if (!before || !after) return std::nullopt;
        silence.Begin -= *before;
        silence.End += *after;
        // With blocks of 4 and a minimum of 7, a run of 4 to 8 passes once 2 frames before and 1
        // after make it 2 to 9.
        if (silence.Length() >= minSilenceFrames) silences.push_back(silence);
        block = end;
    }
    return silences;
}

}  // namespace ms
