#pragma once
// The frame-exact search for silences over a file's frames as it stores them, fed front to back:
// every stretch of silent frames (silence_options.h says when a frame is silent) at least the
// minimum silence long. Frames are decoded only where it matters: in the loud stretches of a
// recording, a few at the edges of each run of frames.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "peaks/sample_format.h"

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
    // Frames in `layout`'s format (only its encoding, channels and frame size count).
    SilenceScanner(const SampleLayout& layout, float threshold, uint64_t minSilenceFrames);

    // The frames that follow those added before.
    void Add(const char* bytes, size_t frames);
    // The silences found, in order, the one that reaches the last frame included.
    std::vector<FrameSpan> Finish();

private:
    void AddByEdges(const char* bytes, size_t frames);
    void AddEveryFrame(const float* interleaved, size_t frames);
    const float* Decoded(const char* bytes, size_t frames);
    bool EncodedFrameIsSilent(const char* frame);
    // The run of silent frames ends at frame `at`; kept when it is long enough.
    void EndRun(uint64_t at);

    SampleLayout layout_;
    float threshold_;
    uint64_t minSilence_;
    std::vector<float> decoded_;
    uint64_t position_ = 0;   // frames added
    uint64_t runLength_ = 0;  // silent frames just before position_
    std::vector<FrameSpan> silences_;
};

}  // namespace ms
