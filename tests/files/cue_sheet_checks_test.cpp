/*
 * Checks what is reported about a cue list before it becomes a cue sheet: warnings about tracks,
 * shared frames and gaps, and a note on how far rounding to CD frames moves cues. Both tests are
 * tables, where each row supplies cues and option texts and the loop compares the complete result,
 * so an extra or reordered warning fails too. Nothing is written to disk.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/cue_sheet_checks.h"

namespace ms {
namespace {

// A CD frame is 1/75 s, so at this rate it is 44100 / 75 = 588 samples; the sample positions in
// both tables are built on that number.
constexpr int32_t kRate = 44100;

// Only position and type affect these rows, so the texts stay empty. A "trak" cue starts a track,
// while "indx" marks a point inside one.
CUEARRAY At(int32_t frames, const char* type = "trak")
{
    return CUEARRAY{frames, 0, 0, "", "", type};
}

TEST(CueSheetWarnings, ShortTracksSharedFramesAndNegativeGaps)
{
    struct Case {
        const char* name;
        std::vector<CUEARRAY> cues;
        // With 0 the audio length counts as unknown, and the last track's length is not judged.
        int64_t audioFrames;
        const char* gap;
        std::vector<std::string> warnings;
        // Kept last with a default so that rows without an offset can leave it out.
        const char* offset = "0";
    };
    // Lengths are shown as minutes:seconds:frames after rounding, halves going up: 171990 / 588 =
    // 292.5 becomes 293 frames, which is 3 * 75 + 68, hence 00:03:68.
    const std::vector<Case> cases{
        {"tracks of 4 s and more", {At(0), At(4 * kRate), At(10 * kRate)}, 20 * kRate, "2", {}},
        {"a short first track", {At(0), At(171990), At(10 * kRate)}, 20 * kRate, "2",
         {"track 1 (cue 1) is 00:03:68 long; a CD track lasts at least 4 seconds"}},
        {"a short last track", {At(0), At(18 * kRate)}, 20 * kRate, "2",
         {"track 2 (cue 2) is 00:02:00 long; a CD track lasts at least 4 seconds"}},
        {"the last track of audio of unknown length", {At(0), At(18 * kRate)}, 0, "2", {}},
        {"index cues do not end a track", {At(0), At(kRate, "indx"), At(2 * kRate, "indx")}, 20 * kRate, "2", {}},
        {"cues one sample apart", {At(0), At(10 * kRate, "indx"), At(10 * kRate + 1, "indx")}, 20 * kRate, "2",
         {"cues 2 and 3 both fall on the CD frame 00:10:00"}},
        {"cues 587 samples apart round onto one frame", {At(0), At(5 * kRate + 294, "indx"), At(5 * kRate + 587, "indx")},
         20 * kRate, "2", {"cues 2 and 3 both fall on the CD frame 00:05:01"}},
        {"a negative gap", {At(0)}, 20 * kRate, "-2", {"The gap time -2 is below 0 and is read as 0: no gap is written"}},
        // The writer counts the cues an offset moves to the start; they are not warned of twice.
        {"cues moved to the start", {At(0), At(3 * kRate, "indx"), At(60 * kRate)}, 120 * kRate, "2", {}, "-5"},
        {"a short track after an offset", {At(0), At(3 * kRate), At(60 * kRate)}, 120 * kRate, "2",
         {"track 1 (cue 1) is 00:00:00 long; a CD track lasts at least 4 seconds"}, "-5"},
    };
    for (const Case& c : cases) {
        CueSheetOptions options;
        options.InsertGaps = true;
        options.GapTime = c.gap;
        options.AddOffset = true;
        options.OffsetTime = c.offset;
        EXPECT_EQ(CueSheetWarnings(c.cues, kRate, c.audioFrames, options), c.warnings) << c.name;
    }
}

// What the sheet rounds: cues off a CD frame move to the nearest one, and the largest move is named.
TEST(CdFrameRounding, CountsTheCuesTheSheetMovesAndTheLargestMove)
{
    struct Case {
        const char* name;
        std::vector<CUEARRAY> cues;
        const char* offset;
        const char* note;
    };
    // The largest move is measured in samples: 72147 lies 177 below frame 123 (72324), further
    // than the other two cues are from theirs. The -0.01 s offset is 441 samples, which puts 1029
    // exactly on 588.
    const std::vector<Case> cases{
        {"cues on frames", {At(0), At(588), At(10 * kRate)}, "0", ""},
        {"three moved", {At(0), At(72147), At(176401), At(300301)}, "0",
         "the cue sheet puts 3 of 4 cues on the nearest CD frame (1/75 s), moving them by at most 177 samples"},
        {"the half-way sample", {At(294, "indx")}, "0",
         "the cue sheet puts 1 of 1 cues on the nearest CD frame (1/75 s), moving them by at most 294 samples"},
        {"an offset that takes cues off their frames", {At(0), At(588)}, "0.001",
         "the cue sheet puts 2 of 2 cues on the nearest CD frame (1/75 s), moving them by at most 44 samples"},
        {"a cue moved before the start is not counted", {At(100), At(1029)}, "-0.01", ""},
        {"one sample", {At(1)}, "0",
         "the cue sheet puts 1 of 1 cues on the nearest CD frame (1/75 s), moving them by at most 1 sample"},
    };
    for (const Case& c : cases) {
        CueSheetOptions options;
        options.AddOffset = true;
        options.OffsetTime = c.offset;
        EXPECT_EQ(CdFrameRoundingNote(CdFrameRoundingOf(c.cues, kRate, options)), c.note) << c.name;
    }
}

}  // namespace
}  // namespace ms
