/*
 * Runs CueSheetWarnings over a table of cue lists and compares the complete list of warnings, so a
 * missing, extra or reordered one fails. The rows cover tracks under four seconds, cues that round
 * onto one CD frame, and negative gap times, with and without an offset. Positions are in samples,
 * while the warnings speak in CD time of minutes, seconds and frames, 75 to the second.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/cue_sheet_checks.h"

namespace ms {
namespace {

// At this rate a CD frame is 588 samples, so the rounding cases below turn on 294, half a frame.
constexpr int32_t kRate = 44100;

CUEARRAY At(int32_t frames, const char* type = "trak")
{
    return CUEARRAY{frames, 0, 0, "", "", type};
}

TEST(CueSheetWarnings, ShortTracksSharedFramesAndNegativeGaps)
{
    struct Case {
        const char* name;
        std::vector<CUEARRAY> cues;
        int64_t audioFrames;
        const char* gap;
        std::vector<std::string> warnings;
        // Stands last with a default, so that only rows about offsets need to give one.
        const char* offset = "0";
    };
    // The short first track ends at sample 171990, which is 292.5 frames; that rounds up to 293,
    // or 3 seconds and 68 frames. Samples 294 and 587 past five seconds both round to frame 376,
    // written 00:05:01. An audio length of 0 means unknown, so the last track cannot be judged.
    // With an offset of -5, tracks at 0 and 3 seconds both land on the start, which leaves the
    // first with no length.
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
        // Stays on for every row, since an offset of "0" moves nothing.
        options.AddOffset = true;
        options.OffsetTime = c.offset;
        EXPECT_EQ(CueSheetWarnings(c.cues, kRate, c.audioFrames, options), c.warnings) << c.name;
    }
}

}  // namespace
}  // namespace ms
