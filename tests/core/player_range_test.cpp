/*
 * Checks how ComputePlayRange turns a cue list, a selected cue and a play mode into a range of
 * frames in the audio file. Request builds a valid baseline, each test overrides the fields it is
 * about, and the returned Range or Problem is compared with values worked out by hand. Several
 * tests change one request and pass it again, so a later call still carries the settings made for
 * the earlier ones.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/player_range.h"

namespace ms {
namespace {

constexpr int32_t kRate = 44100;

// A length of 0 makes the cue a point, whose playing length comes from the play mode. A cue built
// by Range brings its own length, which the mode leaves alone.
CUEARRAY Point(int32_t begin) { return CUEARRAY{begin, 0, 0, "", "", "rgn"}; }
CUEARRAY Range(int32_t begin, int32_t length) { return CUEARRAY{begin, length, 0, "", "", "rgn"}; }

// A 3-minute file with a point at 1:00, a point at 1:30 and a 5 s range at
// 2:00, all counted at the file's rate.
const std::vector<CUEARRAY> kList{Point(60 * kRate), Point(90 * kRate), Range(120 * kRate, 5 * kRate)};

// List and file share one rate here, so no conversion takes place until a test changes
// ListSampleRate. Index -1 selects no cue: the whole file plays, or the Span if one is set.
PlayRangeRequest Request(int32_t index, CuePointPlayMode mode = CuePointPlayMode::ToNextCue)
{
    PlayRangeRequest r;
    r.Cues = kList;
    r.CueIndex = index;
    r.ListSampleRate = kRate;
    r.FileRate = kRate;
    r.FileFrames = 180 * kRate;
    r.Mode = mode;
    return r;
}

struct ModeCase {
    const char* name;
    int32_t index;
    CuePointPlayMode mode;
    int32_t playStart;
    int32_t playLength;
};

TEST(ComputePlayRange, EachPlayModeGivesTheCueItsRange)
{
    using M = CuePointPlayMode;
    // The cue at 60 s plays 30 s to the next cue at 90 s, or 120 s to the end of the 180 s file.
    // Under NotAtAll a point gets length 0 without being reported as a problem.
    for (const ModeCase& c : std::vector<ModeCase>{
             {"point to next cue", 0, M::ToNextCue, 60 * kRate, 30 * kRate},
             {"point to end of file", 0, M::ToEndOfFile, 60 * kRate, 120 * kRate},
             {"point not at all", 1, M::NotAtAll, 90 * kRate, 0},
             {"range under next-cue mode", 2, M::ToNextCue, 120 * kRate, 5 * kRate},
             {"range under not-at-all", 2, M::NotAtAll, 120 * kRate, 5 * kRate},
             {"whole file", -1, M::NotAtAll, 0, 180 * kRate},
         }) {
        const PlayRangeResult result = ComputePlayRange(Request(c.index, c.mode));
        ASSERT_EQ(result.Problem, PlayRangeProblem::None) << c.name;
        EXPECT_EQ(result.Range.PlayStart, c.playStart) << c.name;
        EXPECT_EQ(result.Range.PlayLength, c.playLength) << c.name;
        // With no extension in force, playback starts exactly at the cue.
        EXPECT_EQ(result.Range.CueStart, c.playStart) << c.name;
    }
}

TEST(ComputePlayRange, LastPointAndPointsAtTheSameFramePlayToTheEnd)
{
    const std::vector<CUEARRAY> list{Point(100), Point(100), Point(1000)};
    PlayRangeRequest r = Request(0);
    r.Cues = list;
    r.FileFrames = 5000;
    // The second point at frame 100 does not end the first, and neither does the one at 1000: the
    // length is 5000 - 100 = 4900, not 0 or 900.
    EXPECT_EQ(ComputePlayRange(r).Range.PlayLength, 4900);
    r.CueIndex = 2;
    EXPECT_EQ(ComputePlayRange(r).Range.PlayLength, 4000);
}

TEST(ComputePlayRange, NegativeLengthPlaysLikeAPoint)
{
    // The length of -5 is ignored, so the cue runs to the next point: 400 - 100 = 300 frames.
    const std::vector<CUEARRAY> list{Range(100, -5), Point(400)};
    PlayRangeRequest r = Request(0);
    r.Cues = list;
    r.FileFrames = 1000;
    EXPECT_EQ(ComputePlayRange(r).Range.PlayLength, 300);
}

TEST(ComputePlayRange, ListAtTwiceTheFileRateIsHalved)
{
    const std::vector<CUEARRAY> list{Range(2001, 801)};
    PlayRangeRequest r = Request(0);
    r.Cues = list;
    r.ListSampleRate = 2 * kRate;
    const PlayRange range = ComputePlayRange(r).Range;
    EXPECT_EQ(range.PlayStart, 1001);  // 1000.5: the nearest frame, a half away from zero
    // The length is rounded by itself: 801 / 2 = 400.5 becomes 401. Rounding the end instead, 2802
    // / 2 = 1401, and subtracting the start would give 400.
    EXPECT_EQ(range.PlayLength, 401);
}

TEST(ComputePlayRange, ListWithoutARatePlaysItsFramesUnconverted)
{
    PlayRangeRequest r = Request(2);
    // A rate of 0 stands for an unknown one, so the list's frames are taken as frames of the file.
    r.ListSampleRate = 0;
    EXPECT_EQ(ComputePlayRange(r).Range.PlayStart, 120 * kRate);
}

TEST(ComputePlayRange, ExtensionAddsLeadInAndLeadOutAndIsConsumed)
{
    PlayRangeRequest r = Request(0);
    r.Extend = true;
    r.ExtendFlags = kExtendLeadIn | kExtendLeadOut;
    r.LeadInSeconds = 10;
    r.LeadOutSeconds = 2.5L;
    const PlayRange range = ComputePlayRange(r).Range;
    // CueStart and CueLength keep describing the cue itself; only the Play fields include the
    // extension.
    EXPECT_EQ(range.CueStart, 60 * kRate);
    EXPECT_EQ(range.CueLength, 30 * kRate);
    EXPECT_EQ(range.PlayStart, 50 * kRate);
    // 10 s lead-in, 30 s to the next cue and 2.5 s lead-out make 42.5 s, or 1,874,250 frames.
    EXPECT_EQ(range.PlayLength, 40 * kRate + kRate * 5 / 2);
    // Flags that were applied come back cleared, so a caller that keeps the result does not extend
    // a second time.
    EXPECT_EQ(range.ExtendFlags, 0);

    r.ExtendFlags = kExtendLeadOut;
    EXPECT_EQ(ComputePlayRange(r).Range.PlayStart, 60 * kRate);
    r.Extend = false;
    r.ExtendFlags = kExtendLeadIn;
    EXPECT_EQ(ComputePlayRange(r).Range.ExtendFlags, kExtendLeadIn) << "kept while extension is off";
}

TEST(ComputePlayRange, LeadInIsCutAtTheFileStartAndLeadOutAtItsEnd)
{
    const std::vector<CUEARRAY> list{Range(3 * kRate, 2 * kRate), Range(170 * kRate, 5 * kRate)};
    PlayRangeRequest r = Request(0);
    r.Cues = list;
    r.Extend = true;
    r.ExtendFlags = kExtendLeadIn | kExtendLeadOut;
    r.LeadInSeconds = 10;
    r.LeadOutSeconds = 10;
    const PlayRange first = ComputePlayRange(r).Range;
    EXPECT_EQ(first.PlayStart, 0);
    // Cutting the lead-in does not move the end: the cue ends at 5 s, the lead-out adds 10 s, and
    // the range covers 0 to 15 s.
    EXPECT_EQ(first.PlayLength, 15 * kRate);
    r.CueIndex = 1;
    const PlayRange last = ComputePlayRange(r).Range;
    EXPECT_EQ(last.PlayStart, 160 * kRate);
    // The cue ends at 175 s, so a full lead-out would reach 185 s; it stops at the file's 180 s.
    EXPECT_EQ(last.PlayStart + last.PlayLength, 180 * kRate);
}

TEST(ComputePlayRange, PointNotAtAllGetsNoExtension)
{
    PlayRangeRequest r = Request(1, CuePointPlayMode::NotAtAll);
    r.Extend = true;
    r.ExtendFlags = kExtendLeadIn;
    r.LeadInSeconds = 10;
    const PlayRange range = ComputePlayRange(r).Range;
    EXPECT_EQ(range.PlayStart, 90 * kRate);
    // The flag survives because no lead-in was applied; the start stays at 90 s instead of moving
    // to 80 s.
    EXPECT_EQ(range.ExtendFlags, kExtendLeadIn);
}

struct BarCase {
    int32_t bar;
    int32_t offset;
    int32_t toQueue;
};

// In a 680-frame range each bar step is worth 10 frames, so bar 34 starts at offset 340. Bar 68
// would give 680 and leave nothing to play, so the offset stops at 679. Offset and queued frames
// add up to 680 in each case.
TEST(ComputePlayRange, StartOffsetFollowsThePositionBar)
{
    const std::vector<CUEARRAY> list{Range(1000, 680)};
    PlayRangeRequest r = Request(0);
    r.Cues = list;
    for (const BarCase& c : {BarCase{0, 0, 680}, BarCase{34, 340, 340}, BarCase{67, 670, 10}, BarCase{68, 679, 1}}) {
        r.BarPosition = c.bar;
        const PlayRange range = ComputePlayRange(r).Range;
        EXPECT_EQ(range.StartOffset, c.offset) << "bar " << c.bar;
        EXPECT_EQ(range.FramesToQueue, c.toQueue) << "bar " << c.bar;
    }
}

TEST(ComputePlayRange, PointNotAtAllPlaysTheFrameBeforeItButNeverBeforeFrameZero)
{
    const std::vector<CUEARRAY> list{Point(0), Point(500)};
    PlayRangeRequest r = Request(1, CuePointPlayMode::NotAtAll);
    r.Cues = list;
    PlayRange range = ComputePlayRange(r).Range;
    // A point with length 0 still queues one frame, the one just before it: 500 gives 499. The
    // point at frame 0 has no frame before it and queues frame 0 itself.
    EXPECT_EQ(range.FirstFrame(), 499);
    EXPECT_EQ(range.FramesToQueue, 1);
    r.CueIndex = 0;
    range = ComputePlayRange(r).Range;
    EXPECT_EQ(range.FirstFrame(), 0);
    EXPECT_EQ(range.StartOffset, 0);
    EXPECT_EQ(range.FramesToQueue, 1);
}

TEST(ComputePlayRange, Refusals)
{
    // The list holds cues 0 to 2, so index 3 is the first one that is missing.
    PlayRangeRequest r = Request(3);
    EXPECT_EQ(ComputePlayRange(r).Problem, PlayRangeProblem::CueMissing);
    r = Request(2);
    // Frames count from 0, so a file of 120 * kRate frames ends just before the cue's first frame.
    // One frame more is enough to play, and the 5 s range is then cut to that single frame.
    r.FileFrames = 120 * kRate;
    EXPECT_EQ(ComputePlayRange(r).Problem, PlayRangeProblem::BeyondData);
    r.FileFrames = 120 * kRate + 1;
    EXPECT_EQ(ComputePlayRange(r).Problem, PlayRangeProblem::None);
    EXPECT_EQ(ComputePlayRange(r).Range.PlayLength, 1);
}

// Frames that belong to no cue, counted at the list's rate (here twice the
// file's); no extension is applied to them and none is used up.
TEST(ComputePlayRange, SpanPlaysFromItsBeginToItsEnd)
{
    struct Case {
        const char* name;
        ListFrameSpan span;
        int32_t playStart;
        int32_t playLength;
    };
    // At half the list's rate, 1000 to 3000 becomes 500 to 1500. In the last case -400 becomes
    // -200 and is raised to 0, while the end stays at 500, so 500 frames remain.
    const Case cases[] = {
        {"to the next cue", {1000, 3000}, 500, 1000},
        {"to the end of the file", {1000, std::nullopt}, 500, 180 * kRate - 500},
        {"an end before the begin leaves one frame", {3000, 1000}, 1500, 1},
        {"a begin before the audio starts at frame 0", {-400, 1000}, 0, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayRangeRequest r = Request(-1);
        r.ListSampleRate = 2 * kRate;
        r.Span = c.span;
        r.Extend = true;
        r.ExtendFlags = kExtendLeadIn | kExtendLeadOut;
        r.LeadInSeconds = 1;
        r.LeadOutSeconds = 1;
        const PlayRangeResult result = ComputePlayRange(r);
        ASSERT_EQ(result.Problem, PlayRangeProblem::None);
        EXPECT_EQ(result.Range.PlayStart, c.playStart);
        EXPECT_EQ(result.Range.PlayLength, c.playLength);
        EXPECT_EQ(result.Range.FramesToQueue, c.playLength);
        EXPECT_EQ(result.Range.ExtendFlags, kExtendLeadIn | kExtendLeadOut);
    }
    // This request keeps equal rates, so the span begins exactly at the file's frame count, one
    // past the last frame.
    PlayRangeRequest beyond = Request(-1);
    beyond.Span = ListFrameSpan{180 * kRate, std::nullopt};
    EXPECT_EQ(ComputePlayRange(beyond).Problem, PlayRangeProblem::BeyondData);
}

}  // namespace
}  // namespace ms
