#pragma once
// The frame-exact search for silences over a file's decoded frames, fed front to back: every
// stretch of silent frames (silence_options.h says when a frame is silent) at least the minimum
// silence long.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ms {

// Frames [Begin, End) of a file.
struct FrameSpan {
    uint64_t Begin = 0;
    uint64_t End = 0;

    uint64_t Length() const { return End - Begin; }
    bool operator==(const FrameSpan&) const = default;
};

// Every sample of the frame lies strictly below `threshold` in magnitude.
bool FrameIsSilent(const float* frame, uint32_t channels, float threshold);
// Silent frames at the start, and at the end, of `frames` interleaved frames.
size_t LeadingSilentFrames(const float* interleaved, size_t frames, uint32_t channels, float threshold);
size_t TrailingSilentFrames(const float* interleaved, size_t frames, uint32_t channels, float threshold);

class SilenceScanner {
public:
    SilenceScanner(uint32_t channels, float threshold, uint64_t minSilenceFrames);

    // The frames that follow those added before.
    void Add(const float* interleaved, size_t frames);
    // The silences found, in order, the one that reaches the last frame included.
    std::vector<FrameSpan> Finish();

private:
    void AddLoudChunk(const float* interleaved, size_t frames);
    void AddEveryFrame(const float* interleaved, size_t frames);
    // The run of silent frames ends at frame `at`; kept when it is long enough.
    void EndRun(uint64_t at);

    uint32_t channels_;
    float threshold_;
    uint64_t minSilence_;
    uint64_t position_ = 0;   // frames added
    uint64_t runLength_ = 0;  // silent frames just before position_
    std::vector<FrameSpan> silences_;
};

}  // namespace ms
