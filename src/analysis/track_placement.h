#pragma once
// From the silences of a file to the tracks between them and a cue for each: the proposal the
// window previews and the command line prints or writes. Plain arithmetic on frame spans.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analysis/silence_options.h"
#include "analysis/silence_scan.h"

namespace ms {

enum class SilenceOutcome {
    Tracks,             // silences split the file; a cue for each sound long enough to be a track
    NoSilence,          // no silence at all: the whole file is one track, its cue at 0
    AllSilent,          // the file is silent throughout: no cue
    NoTrackLongEnough,  // every sound between the silences is shorter than the minimum track: no cue
};

struct TrackProposal {
    // The cue: its frame, and 0 for a point or the frames up to the end of the track's sound.
    uint64_t Begin = 0;
    uint64_t Length = 0;
    std::string Label;
    // The track's sound, from the end of the silence before it to the start of the one after.
    FrameSpan Sound;
};

struct SilenceProposal {
    SilenceOutcome Outcome = SilenceOutcome::AllSilent;
    // Every silence found (at least the minimum silence long), in order, as ffmpeg's
    // silencedetect reports them: those around short sounds too.
    std::vector<FrameSpan> Silences;
    std::vector<TrackProposal> Tracks;
    // The shortest of the silences just before the second and later tracks; nothing with fewer
    // than two tracks.
    std::optional<uint64_t> ShortestGapFrames;
};

// The tracks of a file of `totalFrames` frames whose silences are `silences` (in order, apart).
// A sound shorter than the minimum track is taken for noise in the gap and starts no track; a
// cue never lies before the start of the silence just before its sound.
SilenceProposal PlaceTracks(std::vector<FrameSpan> silences, uint64_t totalFrames, const SilenceOptions& options);

}  // namespace ms
