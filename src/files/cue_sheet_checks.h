#pragma once
// What a CD makes of a cue sheet. A sheet with more tracks than a disc holds is refused by every
// reader and burner; tracks shorter than a burner accepts, cues that land on one CD frame (the
// sheet cannot tell them apart) and a gap below zero are written, and the person is told.

#include <cstdint>
#include <string>
#include <vector>

#include "core/cue.h"
#include "core/cue_sequence.h"
#include "core/cue_sheet_options.h"

namespace ms {

// The shortest track a CD burner accepts.
inline constexpr int kMinCdTrackSeconds = 4;

// Why a list of `tracks` tracks is not written as a cue sheet: the window and the command line
// say it in the same words.
std::string TooManyCdTracksText(int tracks);

// A track of the sheet shorter than kMinCdTrackSeconds: its number (from 1), the cue that opens
// it (from 0) and its length in CD frames.
struct ShortCdTrack {
    size_t number;
    size_t cue;
    int64_t cdFrames;
};

// The tracks too short for a CD as the sheet of these cues places them (the options' offset
// applied, times below zero at the start). The last track is measured only when `audioFrames`,
// the length of the audio at `sampleRate`, is known (above 0).
std::vector<ShortCdTrack> ShortCdTracks(CueSequence cues, int32_t sampleRate, int64_t audioFrames,
                                        const CueSheetOptions& options);

// The note for gaps asked for with a time below 0 (read as no gap).
std::string NegativeGapNote(const CueSheetOptions& options);

// How the sheet moves cues to put them on CD frames (the options' offset applied; times moved
// to the start are counted by the writer): how many of how many moved, the largest move in
// sample frames.
struct CdFrameRounding {
    size_t Moved = 0;
    size_t Cues = 0;
    int64_t LargestMove = 0;
};
CdFrameRounding CdFrameRoundingOf(CueSequence cues, int32_t sampleRate, const CueSheetOptions& options);
// The line that tells it; empty when no cue moved.
std::string CdFrameRoundingNote(const CdFrameRounding& rounding);

// What the sheet of these cues will not keep as the list has it. `audioFrames` is the length of
// the audio at `sampleRate` (0 when unknown: the last track is then not measured).
std::vector<std::string> CueSheetWarnings(CueSequence cues, int32_t sampleRate, int64_t audioFrames,
                                          const CueSheetOptions& options);

}  // namespace ms
