#pragma once
// The one loop that reads a WAV file's sample data front to back and decodes it: the waveform
// summary and the silence search both consume its frames.

#include <cstddef>
#include <functional>

#include "peaks/sample_format.h"
#include "riff/byte_source.h"

namespace ms {

// Hands `consume` every frame of `layout`'s sample data in `source`, in order, decoded to floats
// (-1..1) in slices of whole frames small enough to stay in the processor's first-level cache;
// the next block of bytes is read on a thread of its own meanwhile. `consume` returns false to
// stop early. Returns false when a read failed (the file shrank or the device failed).
bool DecodeAllFrames(const ByteSource& source, const SampleLayout& layout,
                     const std::function<bool(const float* interleaved, size_t frames)>& consume);

}  // namespace ms
