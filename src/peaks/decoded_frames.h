#pragma once
// The one loop that reads a WAV file's sample data front to back: the waveform summary consumes
// its frames decoded, the silence search decodes only the frames it needs.

#include <cstddef>
#include <functional>

#include "peaks/sample_format.h"
#include "riff/byte_source.h"

namespace ms {

// Hands `consume` every frame of `layout`'s sample data in `source`, in order, as the file stores
// them, in blocks of whole frames of a few MiB; the next block is read on a thread of its own
// meanwhile. `consume` returns false to stop early. Returns false when a read failed (the file
// shrank or the device failed).
bool ReadAllFrames(const ByteSource& source, const SampleLayout& layout,
                   const std::function<bool(const char* bytes, size_t frames)>& consume);

// The same frames decoded to floats (-1..1), in slices small enough to stay in the processor's
// first-level cache.
bool DecodeAllFrames(const ByteSource& source, const SampleLayout& layout,
                     const std::function<bool(const float* interleaved, size_t frames)>& consume);

}  // namespace ms
