// Every sheet the writer produces must be one that other cue sheet readers
// accept: cuetools' cuebreakpoints reads each and must report the same track
// starts (INDEX 01, and INDEX 00 too with --split-gaps).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/text_util.h"
#include "files/cue_sheet_writer.h"
#include "files/seconds_text.h"
#include "run_program.h"
#include "temp_folder.h"

namespace ms {
namespace {

struct PeerCase {
    const char* name;
    int32_t rate;
    std::vector<CUEARRAY> cues;
    CueSheetOptions options;
};

CUEARRAY At(int32_t begin, std::string type, std::string label = "")
{
    return CUEARRAY{begin, 0, 0, std::move(label), "", std::move(type)};
}

// cuebreakpoints prints "m:ss.ff".
std::string BreakpointText(long double seconds)
{
    const auto frames = static_cast<long long>(std::floor(seconds * 75 + 0.5L));
    return StrPrintf("%lld:%02lld.%02lld\n", frames / 4500, frames / 75 % 60, frames % 75);
}

// The expected breakpoints, worked out from the list without the writer:
// every track after the first starts at its INDEX 01. Split at the gaps,
// every track's INDEX 00 (the index cue right before it, when that lies in
// the window) and INDEX 01 count too, the first track's included, except a
// start at the very beginning.
std::string ExpectedBreakpoints(const PeerCase& c, bool splitGaps)
{
    const long double offset = c.options.AddOffset ? *ParseSecondsText(c.options.OffsetTime) : 0;
    // A time before the start is written as the start.
    auto time = [&](int32_t begin) { return std::max(static_cast<long double>(begin) / c.rate + offset, 0.0L); };
    std::string out;
    for (size_t k = 0; k < c.cues.size(); ++k) {
        if (k > 0 && c.cues[k].Type == "indx") continue;
        const int32_t start = c.cues[k].Begin;
        if (splitGaps && k > 0) {
            const CUEARRAY& before = c.cues[k - 1];
            const long double distance = static_cast<long double>(start - before.Begin) / c.rate;
            if (c.options.Index0 && before.Type == "indx" && before.Begin > 0 && distance > 0 &&
                distance <= *ParseSecondsText(c.options.Index0Time))
                out += BreakpointText(time(before.Begin));
        }
        if (k > 0 || (splitGaps && time(start) >= 1.0L / 150)) out += BreakpointText(time(start));
    }
    return out;
}

std::vector<PeerCase> PeerCases()
{
    std::vector<PeerCase> cases;
    cases.push_back({"worked example", 44100,
                     {At(0, "trak", "Intro"), At(118 * 44100, "indx", "Count"), At(120 * 44100, "trak", "Song")},
                     CueSheetOptions{}});

    PeerCase many{"many tracks, odd positions, gaps after", 48000, {}, CueSheetOptions{}};
    for (int k = 0; k < 40; ++k) {
        const int32_t begin = k * 48000 * 7 + (k * 7919) % 48000;
        many.cues.push_back(At(begin, k % 3 == 2 ? "indx" : (k % 2 ? "rgn" : "trak"), "Part " + std::to_string(k)));
    }
    many.options.InsertGaps = true;
    many.options.GapIsPreGap = false;
    many.options.GapTime = "2";
    cases.push_back(many);

    PeerCase offset{"offset and pregaps", 44100,
                    {At(0, "indx"), At(30 * 44100, "indx"), At(61 * 44100 + 17, "beat", "Say \"hi\""),
                     At(65 * 44100, "indx"), At(70 * 44100, "trak")},
                    CueSheetOptions{}};
    offset.options.AddOffset = true;
    offset.options.OffsetTime = "2.5";
    offset.options.InsertGaps = true;
    offset.options.GapTime = "1";
    offset.options.GapOnlyExceptForFirstLastTrack = true;
    offset.options.GapOnly = false;
    cases.push_back(offset);

    PeerCase negative{"negative offset moves the first cues to the start", 44100,
                      {At(0, "trak"), At(3 * 44100, "indx"), At(60 * 44100, "trak"), At(90 * 44100, "trak")},
                      CueSheetOptions{}};
    negative.options.AddOffset = true;
    negative.options.OffsetTime = "-5";
    negative.options.Index0 = false;
    cases.push_back(negative);
    return cases;
}

TEST(CueSheetPeer, CuebreakpointsReadsTheSameTrackStarts)
{
    test::TempFolder folder;
    for (const PeerCase& c : PeerCases()) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.File("sheet.cue");
        const CueSheetAlbum album{"/music/Various - Live.wav", "WAVE", "Various", "Live"};
        test::WriteFileBytes(path, RenderCueSheet(c.cues, c.rate, album, c.options));

        const test::ProgramRun appended = test::RunProgram({"cuebreakpoints", path});
        ASSERT_EQ(appended.exitCode, 0) << "cuebreakpoints (Debian cuetools) must be installed";
        EXPECT_EQ(appended.output, ExpectedBreakpoints(c, false));
        const test::ProgramRun split = test::RunProgram({"cuebreakpoints", "--split-gaps", path});
        EXPECT_EQ(split.output, ExpectedBreakpoints(c, true));
    }
}

}  // namespace
}  // namespace ms
