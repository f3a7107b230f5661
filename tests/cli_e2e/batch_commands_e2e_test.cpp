// clear, shift, generate and sort through the built tool, and the command line's conventions:
// usage errors, --help for every command, --version.
#include <gtest/gtest.h>

#include "cli_fixture.h"
#include "cue_expectations.h"

namespace ms::test {
namespace {

TEST_F(CliE2e, ClearRemovesEveryCueAndLeavesTheSamplesAlone)
{
    const std::string path = Make("take.wav", TakeWithThreeCues());
    // The 44 bytes of headers in front of the samples and then 441000 stereo frames of 4 bytes;
    // the cue chunks follow and are left out.
    const std::string samples = ReadFileBytes(path).substr(0, 44 + 4 * 441000);
    const CapturedRun run = Cli({"--quiet", "clear", "take.wav"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(CuesInFile(path).empty());
    // The headers are skipped because the RIFF size among them changes when the cue chunks go;
    // only the samples have to stay the same.
    EXPECT_EQ(ReadFileBytes(path).substr(0, samples.size()).substr(44), samples.substr(44));
}

TEST_F(CliE2e, ShiftMovesEveryCueByTheGivenTime)
{
    struct Case {
        const char* by;
        int32_t moved;
    };
    // At 44,100 Hz, 1.5 s is 66150 frames and -20 ms is -882. -1000f takes the earliest cue, at
    // 1000, exactly to 0, the lowest position that is accepted.
    for (const Case c : {Case{"1.5s", 66150}, Case{"-20ms", -882}, Case{"4410f", 4410}, Case{"-1000f", -1000},
                         Case{"0:01.5", 66150}, Case{"-00:00:00.020", -882}, Case{"0:00:01", 44100}}) {
        // A fresh file for each case, or the shifts would add up.
        const std::string path = Make("take.wav", TakeWithThreeCues());
        const CapturedRun run = Cli({"shift", "--by", c.by, "take.wav"});
        ASSERT_EQ(run.exitCode, 0) << c.by << ": " << run.err;
        std::vector<CUEARRAY> expected = ThreeCuesSorted();
        for (CUEARRAY& cue : expected) cue.Begin += c.moved;
        ExpectSameCues(CuesInFile(path), expected);
    }
}

TEST_F(CliE2e, ShiftIsRefusedAndTheFileUntouchedWhenACueWouldLeaveTheRange)
{
    // The cue at 1000 would land on -1, on -43100 and, for the last, beyond the largest int32_t.
    // The first shift would suit the other two cues, but a shift is all or nothing.
    for (const char* by : {"-1001f", "-1s", "2147483647f"}) {
        const std::string path = Make("take.wav", TakeWithThreeCues());
        const std::string before = ReadFileBytes(path);
        const CapturedRun run = Cli({"shift", "--by", by, "take.wav"});
        // 1, not 2: the time itself is well formed, and only this file's cues rule it out.
        EXPECT_EQ(run.exitCode, 1) << by;
        EXPECT_NE(run.err.find("take.wav"), std::string::npos) << run.err;
        EXPECT_EQ(ReadFileBytes(path), before) << by;
    }
}

TEST_F(CliE2e, GenerateFillsTheFileOrSpreadsACountOverIt)
{
    const std::string path = Make("take.wav", PlainTake());
    ASSERT_EQ(Cli({"generate", "--every", "4s", "--label", "Part %d", "take.wav"}).exitCode, 0);
    ExpectSameCues(CuesInFile(path), {{0, 0, 0, "Part 1", "", "rgn"},
                                      {176400, 0, 0, "Part 2", "", "rgn"},
                                      {352800, 0, 0, "Part 3", "", "rgn"}});

    // Without --append the three Parts are replaced. The count shares out what follows the first
    // cue: (441000 - 1000) / 3 = 146666 rounded down, so the ranges begin at 1000, 147666 and
    // 294332 and the last ends at 440998.
    const CapturedRun run = Cli({"generate", "--count", "3", "--ranges", "--type", "Track", "--first", "1000f", "take.wav"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ExpectSameCues(CuesInFile(path), {{1000, 146666, 0, "Autocue 1", "", "trak"},
                                      {147666, 146666, 0, "Autocue 2", "", "trak"},
                                      {294332, 146666, 0, "Autocue 3", "", "trak"}});
}

// A cue at the very end of the audio marks nothing (an empty chapter): filling stops before it.
TEST_F(CliE2e, GenerateFillsTheFileWithNoCueAtOrPastTheEnd)
{
    struct Case {
        std::vector<std::string> options;
        std::vector<int32_t> begins;
    };
    // The audio is 441000 frames long. Every 5 s gives 0 and 220500, and the next, 441000, is the
    // end and is left out; 440999 is the last frame and still counts.
    const std::vector<Case> cases{
        {{"--every", "5s"}, {0, 220500}},
        {{"--every", "2.5s"}, {0, 110250, 220500, 330750}},
        {{"--every", "5s", "--ranges"}, {0, 220500}},
        {{"--every", "5s", "--first", "5s"}, {220500}},
        {{"--every", "441000f"}, {0}},
        {{"--every", "440999f"}, {0, 440999}},
    };
    for (const Case& c : cases) {
        const std::string path = Make("take.wav", PlainTake());
        std::vector<std::string> arguments{"generate"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        arguments.push_back("take.wav");
        const CapturedRun run = Cli(arguments);
        ASSERT_EQ(run.exitCode, 0) << c.options[1] << ": " << run.err;
        std::vector<int32_t> begins;
        for (const CUEARRAY& cue : CuesInFile(path)) begins.push_back(cue.Begin);
        EXPECT_EQ(begins, c.begins) << c.options[1] << (c.options.size() > 2 ? " " + c.options[2] : "");
    }
}

TEST_F(CliE2e, SortWritesTheCuesInTheListsOrder)
{
    // The file holds its cues at 300000, 1000 and 44100, so a sort that did nothing would fail
    // here.
    const std::string path = Make("take.wav", TakeWithThreeCues());
    ASSERT_EQ(Cli({"sort", "take.wav"}).exitCode, 0);
    ExpectSameCues(CuesInFile(path), ThreeCuesSorted());
}

TEST_F(CliE2e, BadCommandLinesExitWithTwoAndAUsageLine)
{
    // The file exists and holds a valid take, so a refusal has to come from the arguments.
    Make("take.wav", TakeWithThreeCues());
    const std::vector<std::vector<std::string>> bad{{},
                                                    {"frobnicate", "take.wav"},
                                                    {"list"},
                                                    {"list", "--bogus", "take.wav"},
                                                    {"list", "--json", "--csv", "take.wav"},
                                                    {"export", "take.wav"},
                                                    {"export", "--to", "mp3", "take.wav"},
                                                    {"import", "take.wav"},
                                                    {"shift", "--by", "3x", "take.wav"},
                                                    {"generate", "take.wav"},
                                                    {"generate", "--every", "1s", "--type", "Loud", "take.wav"}};
    for (const auto& arguments : bad) {
        const CapturedRun run = Cli(arguments);
        // Joined into one text instead of picked by index, because the first case has no arguments
        // at all.
        std::string shown;
        for (const auto& a : arguments) shown += a + " ";
        EXPECT_EQ(run.exitCode, 2) << shown;
        EXPECT_NE(run.err.find("Usage: marksmith-cli"), std::string::npos) << shown << run.err;
    }
}

TEST_F(CliE2e, EveryCommandHasHelpAndTheToolAVersion)
{
    for (const char* command : {"list", "export", "import", "clear", "shift", "generate", "sort", "split"}) {
        const CapturedRun run = Cli({command, "--help"});
        // Help was asked for, so it goes to standard output with status 0, unlike the usage line
        // of a refused command.
        EXPECT_EQ(run.exitCode, 0) << command;
        EXPECT_NE(run.out.find(std::string("marksmith-cli ") + command), std::string::npos) << run.out;
    }
    const CapturedRun version = Cli({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    // Compared whole, so a new version number has to be changed here as well.
    EXPECT_EQ(version.out, "marksmith-cli 1.7\n");
}

}  // namespace
}  // namespace ms::test
