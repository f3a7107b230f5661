#include "peaks/decoded_frames.h"

#include <algorithm>
#include <vector>

#include "peaks/read_ahead.h"

namespace ms {
namespace {

// Big sequential reads keep the disk (or the page cache) busy; two blocks of
// a few MiB also bound the memory and how long a cancelled reader keeps its
// caller waiting.
constexpr size_t kReadBytes = size_t{2} << 20;
// Decoded floats are handed on in slices small enough to stay in the
// processor's first-level cache between decoding and use.
constexpr size_t kDecodeSamples = 4096;

}  // namespace

bool ReadAllFrames(const ByteSource& source, const SampleLayout& layout,
                   const std::function<bool(const char* bytes, size_t frames)>& consume)
{
    const size_t bytesPerFrame = layout.BytesPerFrame;
    ReadAhead reader(source, layout.DataOffset, layout.FrameCount * bytesPerFrame,
                     std::max<size_t>(1, kReadBytes / bytesPerFrame) * bytesPerFrame);
    for (std::span<const char> block = reader.Next(); !block.empty(); block = reader.Next())
        if (!consume(block.data(), block.size() / bytesPerFrame)) break;
    return !reader.Failed();
}

bool DecodeAllFrames(const ByteSource& source, const SampleLayout& layout,
                     const std::function<bool(const float* interleaved, size_t frames)>& consume)
{
    const size_t framesPerSlice = std::max<size_t>(1, kDecodeSamples / layout.Channels);
    std::vector<float> samples(framesPerSlice * layout.Channels);
    return ReadAllFrames(source, layout, [&](const char* bytes, size_t frames) {
        for (size_t done = 0; done < frames; done += framesPerSlice) {
            const size_t slice = std::min(framesPerSlice, frames - done);
            DecodeFrames(layout, bytes + done * layout.BytesPerFrame, slice, samples.data());
            if (!consume(samples.data(), slice)) return false;
        }
        return true;
    });
}

}  // namespace ms
