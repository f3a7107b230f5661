#pragma once
// Which pieces `split` cuts a WAV file into, what each is called and which cues it carries.

#include <cstdint>
#include <string>
#include <vector>

#include "core/cue.h"

namespace ms::cli {

struct SplitPiece {
    int64_t FirstFrame = 0;
    int64_t FrameCount = 0;
    // "NN label.wav", the label made safe for a file name.
    std::string FileName;
    // The cues that begin inside the piece, moved to its start; a range is cut at the piece's end.
    std::vector<CUEARRAY> Cues;
};

// One piece from each cue's begin to the next (cues at one begin share a piece, named after the
// first of them); audio before the first cue is piece "00" named after `sourceBaseName`.
// `cues` are sorted by begin; begins outside the audio make no piece.
std::vector<SplitPiece> PlanTrackPieces(const std::vector<CUEARRAY>& cues, int64_t frameCount,
                                        const std::string& sourceBaseName);
// One piece per range cue, cut at the end of the audio; points make none.
std::vector<SplitPiece> PlanRangePieces(const std::vector<CUEARRAY>& cues, int64_t frameCount);

// A label as part of a file name: no folder separator, no control character, none of the
// characters other systems refuse in names, no blanks or dots at the end, at most 200 bytes
// (never cutting a UTF-8 character in two).
std::string SafeFileNamePart(const std::string& label);

}  // namespace ms::cli
