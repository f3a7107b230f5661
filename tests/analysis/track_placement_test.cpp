// From silences to tracks: which sounds become tracks, where their cues go, how long their ranges
// are, and which gap is the shortest. The file-level tests show the same on real samples.
#include <gtest/gtest.h>

#include "analysis/silence_tracks.h"
#include "analysis/track_placement.h"

namespace ms {
namespace {

// The minimum silence stays at 100 frames, which each silence in the cases below reaches. Ranges
// are on unless a case turns them off; with them off a track keeps its cue but has length 0.
SilenceOptions Options(uint64_t minTrack, uint64_t preRoll, bool ranges = true)
{
    SilenceOptions options;
    options.MinSilenceFrames = 100;
    options.MinTrackFrames = minTrack;
    options.PreRollFrames = preRoll;
    options.Ranges = ranges;
    return options;
}

// With ranges on, begin + length equals the end of the sound, while begin may lie before the sound
// by up to the pre-roll.
struct Expected {
    uint64_t begin, length;
    FrameSpan sound;
};

TEST(TrackPlacementTest, SoundsBecomeTracksWithTheirCuesInsideTheSilenceBeforeThem)
{
    struct Case {
        const char* what;
        std::vector<FrameSpan> silences;
        uint64_t total;
        SilenceOptions options;
        SilenceOutcome outcome;
        std::vector<Expected> tracks;
        std::optional<uint64_t> shortestGap;
    };
    // In the second case the sounds are 0-1000, 1200-3000 and 3500-6000. The second cue is 1200 -
    // 50 = 1150 and its range 3000 - 1150 = 1850 frames; the gaps are 200 and 500. In the third,
    // 1500-1510 is too short for a track. The cue for the sound at 1700 would be 1300, but stops
    // at 1510, where the last silence starts, and the gap counts as 190 frames, not the 400
    // between the two tracks. A sound of exactly the minimum length counts, as the 100 frames in
    // the fifth case show.
    const std::vector<Case> cases{
        {"no silence: one range over the whole file", {}, 5000, Options(10'000, 50), SilenceOutcome::NoSilence,
         {{0, 5000, {0, 5000}}}, std::nullopt},
        {"a file that starts with sound has its first cue at 0, whatever the pre-roll",
         {{1000, 1200}, {3000, 3500}}, 6000, Options(500, 50), SilenceOutcome::Tracks,
         {{0, 1000, {0, 1000}}, {1150, 1850, {1200, 3000}}, {3450, 2550, {3500, 6000}}}, 200},
        {"a click between two silences is no track, and the next cue cannot reach back past it",
         {{0, 300}, {1300, 1500}, {1510, 1700}}, 4000, Options(500, 400), SilenceOutcome::Tracks,
         {{0, 1300, {300, 1300}}, {1510, 2490, {1700, 4000}}}, 190},
        {"the silence at the start is not a gap between tracks",
         {{0, 150}, {1150, 1400}}, 3000, Options(500, 0, false), SilenceOutcome::Tracks,
         {{150, 0, {150, 1150}}, {1400, 0, {1400, 3000}}}, 250},
        {"sounds shorter than a track are left out", {{100, 400}, {450, 900}}, 950, Options(100, 0),
         SilenceOutcome::Tracks, {{0, 100, {0, 100}}}, std::nullopt},
        {"no sound long enough", {{100, 400}, {450, 900}}, 950, Options(200, 0), SilenceOutcome::NoTrackLongEnough,
         {}, std::nullopt},
        {"silent throughout", {{0, 1000}}, 1000, Options(0, 0), SilenceOutcome::AllSilent, {}, std::nullopt},
    };
    for (const Case& c : cases) {
        const SilenceProposal proposal = PlaceTracks(c.silences, c.total, c.options);
        EXPECT_EQ(proposal.Outcome, c.outcome) << c.what;
        EXPECT_EQ(proposal.Silences, c.silences) << c.what;
        EXPECT_EQ(proposal.ShortestGapFrames, c.shortestGap) << c.what;
        // The loop indexes both lists with the same i, so a different count has to end the test
        // here.
        ASSERT_EQ(proposal.Tracks.size(), c.tracks.size()) << c.what;
        for (size_t i = 0; i < c.tracks.size(); ++i) {
            EXPECT_EQ(proposal.Tracks[i].Begin, c.tracks[i].begin) << c.what << ", track " << i;
            EXPECT_EQ(proposal.Tracks[i].Length, c.tracks[i].length) << c.what << ", track " << i;
            EXPECT_EQ(proposal.Tracks[i].Sound, c.tracks[i].sound) << c.what << ", track " << i;
            EXPECT_EQ(proposal.Tracks[i].Label, "Track " + std::to_string(i + 1)) << c.what;
        }
    }
}

TEST(TrackPlacementTest, ProposedCuesAreThoseOfTheListOrNothingBeyondItsPositions)
{
    SilenceProposal proposal;
    proposal.Tracks = {{100, 0, "Track 1", {150, 900}}, {1000, 500, "Track 2", {1100, 1500}}};
    const auto cues = ProposedCues(proposal, "trak");
    ASSERT_TRUE(cues);
    ASSERT_EQ(cues->size(), 2u);
    EXPECT_EQ((*cues)[1].Begin, 1000);
    EXPECT_EQ((*cues)[1].Length, 500);
    EXPECT_EQ((*cues)[1].Label, "Track 2");
    EXPECT_EQ((*cues)[1].Type, "trak");
    EXPECT_EQ((*cues)[0].Length, 0);

    // This range ends at 2147483000 + 647 = 2147483647, the largest 32-bit signed value, and is
    // still accepted. One more frame of length, or a begin past that value, yields no cues at all,
    // although the first track would fit.
    proposal.Tracks[1] = {2'147'483'000, 647, "Track 2", {2'147'483'100, 2'147'483'647}};
    EXPECT_TRUE(ProposedCues(proposal, "rgn"));
    proposal.Tracks[1].Length = 648;
    EXPECT_FALSE(ProposedCues(proposal, "rgn"));
    proposal.Tracks[1] = {2'147'483'648, 0, "Track 2", {2'147'483'700, 2'147'484'000}};
    EXPECT_FALSE(ProposedCues(proposal, "rgn"));
}

}  // namespace
}  // namespace ms
