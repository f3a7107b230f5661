// The commands that read a file's cues and write into the same file, each run twice over plain
// markers (points and labels, no `ltxt`): the second run writes no cue twice and brings back none
// that was removed; where the first run's result is already what the command makes, the second
// leaves the file byte for byte as it was.
#include <gtest/gtest.h>

#include "cli_fixture.h"
#include "core/cue_sequence.h"
#include "files/cue_list_file.h"
#include "wav_builder.h"

namespace ms::test {
namespace {

std::vector<std::string> Labels(CueSequence cues)
{
    std::vector<std::string> labels;
    for (const CUEARRAY& cue : cues) labels.push_back(cue.Label.str());
    return labels;
}

TEST_F(CliE2e, ReadThenWriteCommandsRunTwiceWriteNoCueTwice)
{
    const std::vector<std::string> take = {"Intro", "Breath", "Verse", "Fade start", "Rhythm"};
    Make("extra.clt", RenderCueListFile("", 44100, {CUEARRAY{300000, 0, 0, "", "", ""}, {44100, 0, 0, "Breath", "", "rgn"}}));
    struct Case {
        const char* what;
        std::vector<std::string> arguments;
        std::vector<std::string> labelsAfter;
        bool secondRunChangesNothing;
    };
    const Case cases[] = {
        {"sort", {"sort", "take.wav"}, take, true},
        {"shift", {"shift", "--by", "1s", "take.wav"}, take, false},
        {"import --append of the file's own export", {"import", "--append", "--from", "own.csv", "take.wav"}, take, true},
        {"import --append of a list with an empty label and a cue the file holds",
         {"import", "--append", "--from", "extra.clt", "take.wav"},
         {"Breath", "Cue 2", "Intro", "Verse", "Fade start", "Rhythm"}, true},
        {"generate --append with empty labels", {"generate", "--every", "4s", "--label", "", "--append", "take.wav"},
         {"Cue 1", "Cue 2", "Cue 3", "Intro", "Breath", "Verse", "Fade start", "Rhythm"}, true},
        {"clear", {"clear", "take.wav"}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = Make("take.wav", PlainMarkerWav(take));
        ASSERT_EQ(Cli({"--quiet", "export", "--to", "csv", "--force", "-o", "own.csv", "take.wav"}).exitCode, 0);
        for (int run = 1; run <= 2; ++run) {
            const std::string before = ReadFileBytes(path);
            const CapturedRun done = Cli(c.arguments);
            ASSERT_EQ(done.exitCode, 0) << done.err;
            EXPECT_EQ(Labels(CuesInFile(path)), c.labelsAfter) << "run " << run;
            if (run == 2 && c.secondRunChangesNothing) {
                EXPECT_TRUE(ReadFileBytes(path) == before);
            }
        }
    }
}

}  // namespace
}  // namespace ms::test
