#pragma once
// The chunks of a WAV file that describe the recording rather than its cues, carried into the
// pieces cut from it: `bext` (the broadcast extension, its TimeReference counted from the
// piece's own start), `LIST`/`INFO` (title, artist, ...), and `fact` (a sample count, which
// readers of floating-point files expect, made the piece's own).

#include <cstdint>
#include <string>

#include "riff/byte_source.h"
#include "riff/wav_header.h"

namespace ms {

// A described chunk larger than this is not carried: coding histories and INFO texts run to a
// few kilobytes, and a piece must not need the whole of a damaged size field in memory.
inline constexpr uint64_t kMaxCarriedChunkBytes = 16 << 20;

struct CarriedChunks {
    // Each whole chunk (header, body, pad byte) as the source holds it, or empty.
    std::string Bext;
    std::string InfoList;
    bool HasFact = false;
};

// The first of each in the file, before or after its sample data. A chunk that does not lie
// wholly inside the file is not carried.
CarriedChunks FindCarriedChunks(const ByteSource& source, const WavHeader& header, const WavDataExtent& extent);

// The chunks as a piece of `frameCount` frames cut from `firstFrame` on carries them.
std::string RenderCarriedChunks(const CarriedChunks& chunks, uint64_t firstFrame, uint64_t frameCount);

}  // namespace ms
