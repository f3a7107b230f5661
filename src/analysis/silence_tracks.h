#pragma once
// Finding the tracks of a long recording: the silences of a WAV file and a cue for each sound
// between them (silence_options.h says what counts as silent; track_placement.h how the cues are
// placed). Runs on the calling thread; nothing is shown and nothing is written.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analysis/silence_options.h"
#include "analysis/track_placement.h"
#include "core/cue.h"
#include "peaks/peak_summary.h"

namespace ms {

struct SilenceSearch {
    SilenceProposal Proposal;
    // Of the file, as its header gives them.
    uint32_t SampleRate = 0;
    uint64_t FrameCount = 0;
    // Empty when the search ran; otherwise what went wrong, naming the file (and the proposal is
    // empty).
    std::string Error;
};

// What keeps the file from being searched, naming it: it cannot be opened, is no WAV file, or
// holds its samples in a format the waveform cannot read. Empty when it can be searched. Reads
// only the file's header.
std::string SilenceSearchProblem(const std::string& fileName);

// From the samples of the file: every frame once, front to back, or where the minimum silence
// is long, one frame in each stretch that long and the runs of quiet frames around the quiet ones.
SilenceSearch FindTracksAtSilences(const std::string& fileName, const SilenceOptions& options);

// The same result from the waveform summary of that file, reading only the samples at the edges
// of each silence: milliseconds for an hour of audio. Falls back to reading every sample when the
// summary is not complete yet or the minimum silence is shorter than two blocks of the summary.
SilenceSearch FindTracksAtSilences(const std::string& fileName, const PeakSummary& summary,
                                   const SilenceOptions& options);

// The proposed cues as the cue list holds them, of type `typeCode`; nothing when a cue or the
// end of a range lies beyond the 32-bit range of positions.
std::optional<std::vector<CUEARRAY>> ProposedCues(const SilenceProposal& proposal, const std::string& typeCode);

}  // namespace ms
