// What a CD can hold, checked where a cue sheet is exported: too many tracks are refused, tracks
// too short to burn and cues on one CD frame are warned of, gaps below zero never reach the sheet,
// and half-frame times round as cuetools reads them back.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "cli_fixture.h"
#include "run_program.h"
#include "wav_builder.h"

namespace ms::test {
namespace {

namespace fs = std::filesystem;

// Track cues (every cue a track) at these frames of 8 kHz mono, `seconds` long.
std::string TracksAt(const std::vector<uint32_t>& frames, uint32_t seconds, uint32_t rate = 8000)
{
    std::vector<CuePointSpec> points;
    std::string list;
    for (uint32_t i = 0; i < frames.size(); ++i) {
        points.push_back({i + 1, frames[i], i + 1});
        list += LtxtChunk(i + 1, 0, "trak");
    }
    return WavBuilder()
        .Fmt({1, 1, rate, 8})
        .Data(SampleBytes(size_t{seconds} * rate))
        .Add(CueChunk(points))
        .Add(ListChunk("adtl", list))
        .Build();
}

std::vector<uint32_t> EveryFiveSeconds(uint32_t tracks)
{
    std::vector<uint32_t> frames;
    for (uint32_t k = 0; k < tracks; ++k) frames.push_back(k * 5 * 8000);
    return frames;
}

TEST_F(CliE2e, ACueSheetOfMoreTracksThanACdHoldsIsRefusedAsTheWindowRefusesIt)
{
    Make("hundred.wav", TracksAt(EveryFiveSeconds(100), 505));
    const CapturedRun refused = Cli({"export", "--to", "cue", "hundred.wav"});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find("The Cue List makes 100 tracks, but a CD holds at most 99."), std::string::npos)
        << refused.err;
    EXPECT_FALSE(fs::exists(folder.File("hundred.cue")));

    Make("full.wav", TracksAt(EveryFiveSeconds(99), 500));
    const CapturedRun written = Cli({"export", "--to", "cue", "full.wav"});
    ASSERT_EQ(written.exitCode, 0) << written.err;
    EXPECT_EQ(written.err.find("warning"), std::string::npos) << written.err;
    const ProgramRun peer = RunProgram({"cuebreakpoints", folder.File("full.cue")});
    ASSERT_EQ(peer.exitCode, 0) << "cuebreakpoints (Debian cuetools) must be installed";
    EXPECT_EQ(std::count(peer.output.begin(), peer.output.end(), '\n'), 98);
}

TEST_F(CliE2e, ShortTracksAndCuesOnOneCdFrameAreWrittenWithAWarning)
{
    // Tracks at 0 s and 3 s (3 s long), then 3 s + 1 sample: the same CD frame; the last runs to 10 s.
    Make("take.wav", TracksAt({0, 24000, 24001}, 10));
    const CapturedRun run = Cli({"export", "--to", "cue", "take.wav"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(fs::exists(folder.File("take.cue")));
    for (const char* warning : {"warning: track 1 (cue 1) is 00:03:00 long; a CD track lasts at least 4 seconds",
                                "warning: track 2 (cue 2) is 00:00:00 long; a CD track lasts at least 4 seconds",
                                "warning: cues 2 and 3 both fall on the CD frame 00:03:00"})
        EXPECT_NE(run.err.find(warning), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("track 3"), std::string::npos) << run.err;
}

// 176106 and 3351306 both lie exactly 74.5 CD frames past a second: both carry into the next.
TEST_F(CliE2e, HalfFrameTimesCarryIntoTheNextSecondAsCuetoolsReadsThem)
{
    Make("take.wav", TracksAt({0, 176106, 3351306}, 80, 44100));
    ASSERT_EQ(Cli({"export", "--to", "cue", "take.wav"}).exitCode, 0);
    const ProgramRun peer = RunProgram({"cuebreakpoints", folder.File("take.cue")});
    ASSERT_EQ(peer.exitCode, 0);
    EXPECT_EQ(peer.output, "0:04.00\n1:16.00\n");
}

TEST_F(CliE2e, AZeroOrNegativeGapWritesNoPregap)
{
    Make("take.wav", TracksAt(EveryFiveSeconds(2), 10));
    struct Case {
        std::vector<std::string> options;
        const char* settings;
        bool pregap;
        const char* note;
    };
    const std::vector<Case> cases{
        {{"--gap", "2s"}, "", true, nullptr},
        {{"--gap", "0s"}, "", false, nullptr},
        // Read as no gap when the settings are loaded, as other values out of range are.
        {{}, "[SETTINGS]\r\nCueSheetInsertGaps=1\r\nCueSheetGapTime=-2\r\n", false, nullptr},
    };
    for (const Case& c : cases) {
        Make("marksmith.ini", c.settings);
        std::vector<std::string> arguments{"export", "--to", "cue", "-o", "-"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        arguments.push_back("take.wav");
        const CapturedRun run = Cli(arguments);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out.find("PREGAP") != std::string::npos, c.pregap) << run.out;
        if (c.note) EXPECT_NE(run.err.find(c.note), std::string::npos) << run.err;
        const std::string sheet = Make("take.cue", run.out);
        EXPECT_EQ(RunProgram({"cuebreakpoints", sheet}).exitCode, 0);
    }
}

}  // namespace
}  // namespace ms::test
