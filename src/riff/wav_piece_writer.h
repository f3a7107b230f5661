#pragma once
// Writes pieces of a WAV file as WAV files of their own: the source's `fmt ` chunk as it stands,
// the chunks that describe the recording (bext, LIST/INFO, fact) made the piece's own, the
// piece's sample bytes copied inside the kernel (copy_file_range), then the piece's cues.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/cue.h"
#include "core/cue_sequence.h"
#include "riff/carried_chunks.h"

namespace ms {

// A WAV file opened for cutting.
class WavPieceSource {
public:
    explicit WavPieceSource(const std::string& fileName);
    ~WavPieceSource();
    WavPieceSource(const WavPieceSource&) = delete;
    WavPieceSource& operator=(const WavPieceSource&) = delete;

    // Why the file cannot be cut; empty when it can.
    const std::string& Problem() const { return problem_; }
    // Whole frames of sample data the file holds.
    int64_t FrameCount() const { return frameCount_; }

    // Writes `frameCount` frames from `firstFrame` on, with `cues` (counted from the piece's
    // start), as `path`, through a temporary file beside it that is renamed only when complete,
    // so a failure leaves no piece half-written. The error text, or empty.
    std::string WritePiece(int64_t firstFrame, int64_t frameCount, CueSequence cues,
                           const std::string& path) const;

private:
    std::string CopySamples(int target, int64_t firstFrame, int64_t frameCount) const;

    int fd_ = -1;
    std::string problem_;
    std::string fmtChunk_;  // header, body and pad byte
    CarriedChunks carried_;
    uint64_t dataOffset_ = 0;
    uint32_t bytesPerFrame_ = 0;
    int64_t frameCount_ = 0;
};

}  // namespace ms
