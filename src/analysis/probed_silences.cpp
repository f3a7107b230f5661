#include "analysis/probed_silences.h"

#include <algorithm>

namespace ms {
namespace {

// A small read fills a read window of 64 KiB; probes at least four windows
// apart read at most a quarter of the file.
constexpr uint64_t kProbeSpacingBytes = 4 * 64 * 1024;
// Frames read at a time while following a run out to its loud end.
constexpr size_t kFollowFrames = 4096;

class RunFollower {
public:
    RunFollower(const SampleReader& samples, float threshold)
        : samples_(samples), threshold_(threshold), channels_(samples.Layout().Channels),
          total_(samples.Layout().FrameCount), buffer_(kFollowFrames * channels_)
    {
    }

    bool Failed() const { return failed_; }
    uint64_t Total() const { return total_; }

    bool IsSilent(uint64_t frame)
    {
        return Read(frame, 1) && FrameIsSilent(buffer_.data(), channels_, threshold_);
    }

    // Silent frames from `first` on.
    uint64_t SilentFrom(uint64_t first)
    {
        uint64_t silent = 0;
        while (first + silent < total_) {
            const size_t frames = static_cast<size_t>(std::min<uint64_t>(kFollowFrames, total_ - first - silent));
            if (!Read(first + silent, frames)) return 0;
            const size_t leading = LeadingSilentFrames(buffer_.data(), frames, channels_, threshold_);
            silent += leading;
            if (leading < frames) break;
        }
        return silent;
    }

    // Silent frames just before `end`, not looking before `floor`.
    uint64_t SilentBefore(uint64_t end, uint64_t floor)
    {
        uint64_t silent = 0;
        while (end - silent > floor) {
            const size_t frames = static_cast<size_t>(std::min<uint64_t>(kFollowFrames, end - silent - floor));
            if (!Read(end - silent - frames, frames)) return 0;
            const size_t trailing = TrailingSilentFrames(buffer_.data(), frames, channels_, threshold_);
            silent += trailing;
            if (trailing < frames) break;
        }
        return silent;
    }

private:
    bool Read(uint64_t first, size_t frames)
    {
        failed_ = failed_ || samples_.Read(first, frames, buffer_.data()) != frames;
        return !failed_;
    }

    const SampleReader& samples_;
    float threshold_;
    uint32_t channels_;
    uint64_t total_;
    std::vector<float> buffer_;
    bool failed_ = false;
};

uint64_t NextMultiple(uint64_t value, uint64_t step)
{
    return (value + step - 1) / step * step;
}

}  // namespace

bool ProbingFindsSilencesFaster(const SampleLayout& layout, uint64_t minSilenceFrames)
{
    return minSilenceFrames >= kProbeSpacingBytes / std::max<uint32_t>(1, layout.BytesPerFrame);
}

std::optional<std::vector<FrameSpan>> FindSilencesByProbing(const SampleReader& samples, float threshold,
                                                            uint64_t minSilenceFrames)
{
    const uint64_t step = std::max<uint64_t>(1, minSilenceFrames);
    RunFollower follower(samples, threshold);
    std::vector<FrameSpan> silences;
    // Frames before `known` are loud or belong to a run already followed.
    uint64_t known = 0;
    for (uint64_t probe = 0; probe < follower.Total();) {
        if (!follower.IsSilent(probe)) {
            if (follower.Failed()) return std::nullopt;
            known = probe + 1;
            probe += step;
            continue;
        }
        const uint64_t silentOn = follower.SilentFrom(probe);
        const FrameSpan run{probe - follower.SilentBefore(probe, known), probe + silentOn};
        if (follower.Failed()) return std::nullopt;
        if (run.Length() >= minSilenceFrames) silences.push_back(run);
        // The frame at the run's end is loud; a later silence starts after it.
        known = run.End + 1;
        probe = NextMultiple(known, step);
    }
    return silences;
}

}  // namespace ms
