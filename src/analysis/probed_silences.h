#pragma once
// The silences of a file found by probing one frame in every stretch of the minimum silence's
// length: a silence that long always holds a probed frame, so only the frames around the quiet
// probes are read, out to the loud frames that end their runs. On a recording, whose sound is
// mostly loud and whose gaps are a small part of it, this reads a fraction of the file.

#include <cstdint>
#include <optional>
#include <vector>

#include "analysis/silence_scan.h"
#include "peaks/sample_reader.h"

namespace ms {

// Probing reads less than scanning every frame: probes lie far enough apart that the block a
// probe's read brings in (the file's read window) is a small part of the bytes between them.
bool ProbingFindsSilencesFaster(const SampleLayout& layout, uint64_t minSilenceFrames);

// The silences as SilenceScanner finds them; nothing when a read failed.
std::optional<std::vector<FrameSpan>> FindSilencesByProbing(const SampleReader& samples, float threshold,
                                                            uint64_t minSilenceFrames);

}  // namespace ms
