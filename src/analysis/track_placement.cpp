/*
 * Turns the stretches between silences into tracks, pairing each sound with the silence just
 * before it. PlaceTracks walks the silences once, drops empty and short sounds, and has Track
 * build the rest, with CueFrame choosing where the cue lies. The silences must be in order and
 * apart, as the lengths are unsigned differences.
 */
#include "analysis/track_placement.h"

#include <algorithm>

#include "core/cue_label_template.h"

namespace ms {
namespace {

// Stops at 0 where plain unsigned subtraction would wrap.
uint64_t LessAtMost(uint64_t value, uint64_t amount)
{
    return value - std::min(value, amount);
}

// The cue of a sound whose silence before it is `gap` (empty and at 0 for a sound that starts
// the file).
uint64_t CueFrame(const FrameSpan& gap, const FrameSpan& sound, const SilenceOptions& options)
{
    // For a gap of 1000 to 2000, a pre-roll of 300 gives 1700, or 1500 with MiddleOfGap. A
    // pre-roll of 1500 gives 500, which is raised to 1000.
    const uint64_t preRolled = LessAtMost(sound.Begin, options.PreRollFrames);
    const uint64_t wanted = options.Placement == CuePlacement::MiddleOfGap
                                ? std::min(gap.Begin + gap.Length() / 2, preRolled)
                                : preRolled;
    return std::max(wanted, gap.Begin);
}

TrackProposal Track(const FrameSpan& gap, const FrameSpan& sound, size_t index, const SilenceOptions& options)
{
    TrackProposal track;
    track.Begin = CueFrame(gap, sound, options);
    // A range includes the pre-roll, as it runs from the cue and not from the sound.
    track.Length = options.Ranges ? sound.End - track.Begin : 0;
    track.Label = ExpandLabelTemplate(options.LabelTemplate, options.StartNumber + static_cast<int64_t>(index));
    track.Sound = sound;
    return track;
}

}  // namespace

SilenceProposal PlaceTracks(std::vector<FrameSpan> silences, uint64_t totalFrames, const SilenceOptions& options)
{
    SilenceProposal proposal;
    proposal.Silences = std::move(silences);
    const std::vector<FrameSpan>& found = proposal.Silences;
    if (found.empty()) {
        proposal.Outcome = SilenceOutcome::NoSilence;
        // The minimum track length is not applied here.
        proposal.Tracks.push_back(Track({0, 0}, {0, totalFrames}, 0, options));
        return proposal;
    }
    bool anySound = false;
    // One more pass than there are silences, for the sound after the last one.
    for (size_t i = 0; i <= found.size(); ++i) {
        const FrameSpan gap = i > 0 ? found[i - 1] : FrameSpan{0, 0};
        const FrameSpan sound{gap.End, i < found.size() ? found[i].Begin : totalFrames};
        if (sound.Length() == 0) continue;
        anySound = true;
        if (sound.Length() < options.MinTrackFrames) continue;
        if (!proposal.Tracks.empty())
            proposal.ShortestGapFrames = std::min(proposal.ShortestGapFrames.value_or(gap.Length()), gap.Length());
        // Numbered by tracks kept, so a skipped sound leaves no hole in the labels.
        proposal.Tracks.push_back(Track(gap, sound, proposal.Tracks.size(), options));
    }
    if (!proposal.Tracks.empty()) proposal.Outcome = SilenceOutcome::Tracks;
    else proposal.Outcome = anySound ? SilenceOutcome::NoTrackLongEnough : SilenceOutcome::AllSilent;
    return proposal;
}

}  // namespace ms
