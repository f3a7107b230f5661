// set-label, set-note and delete on one cue, picked by its number in `list` or by its time.
#include <gtest/gtest.h>

#include "cli_fixture.h"
#include "cue_expectations.h"
#include "wav_builder.h"

namespace ms::test {
namespace {

// The list numbers TakeWithThreeCues' cues 1 "Intro…" at frame 1000, 2 "Verse…" at 44100 (a
// range) and 3 "Bridge" at 300000.
TEST_F(CliE2e, OneCueIsChangedOrDeletedByNumberOrByTime)
{
    // Deleted rows leave `label` and `note` null, and the delete branch below never reads them.
    // The number typed counts from one but `cue` counts from zero, so "2" goes with cue 1.
    struct Case {
        std::vector<std::string> arguments;
        size_t cue;  // of ThreeCuesSorted
        const char* label;
        const char* note;
        bool deleted;
    };
    // A time need not hit the cue's exact frame: 6.803 s is about frame 300012, yet it picks the
    // cue at 300000, which lies at 6.8027 s and rounds to the same millisecond. The "f" form gives
    // the frame itself.
    const Case cases[] = {
        {{"set-label", "2", "Chorus"}, 1, "Chorus", "", false},
        {{"set-label", "--at", "1s", "Chorus"}, 1, "Chorus", "", false},
        {{"set-label", "--at", "0:00.023", "Start"}, 0, "Start", "First note", false},  // frame 1000 is 22.676 ms
        {{"set-note", "3", "fade out"}, 2, "Bridge", "fade out", false},
        {{"set-note", "--at", "300000f", "fade out"}, 2, "Bridge", "fade out", false},
        {{"delete", "1"}, 0, nullptr, nullptr, true},
        {{"delete", "--at", "6.803s"}, 2, nullptr, nullptr, true},
    };
    for (const Case& c : cases) {
        // A fresh take for each case, because a deletion would renumber the cues for the cases
        // after it.
        const std::string take = Make("take.wav", TakeWithThreeCues());
        std::vector<std::string> arguments = c.arguments;
        arguments.push_back("take.wav");
        const CapturedRun run = Cli(arguments);
        ASSERT_EQ(run.exitCode, 0) << arguments[0] << " " << arguments[1] << run.err;
        std::vector<CUEARRAY> expected = ThreeCuesSorted();
        if (c.deleted) {
            expected.erase(expected.begin() + static_cast<ptrdiff_t>(c.cue));
        } else {
            expected[c.cue].Label = c.label;
            expected[c.cue].Note = c.note;
        }
        // The whole list is compared, so a change to one of the two other cues fails as well.
        ExpectSameCues(CuesInFile(take), expected);
    }
}

TEST_F(CliE2e, ACueThatIsNotThereOrAWrongArgumentChangesNothing)
{
    struct Case {
        std::vector<std::string> arguments;
        int exitCode;
        const char* says;
    };
    // Exit code 1 is for a sound request this file can't meet, 2 for arguments that are wrong in
    // themselves. Cue 4 of three therefore gives 1, while 0, which no list number can be, gives 2.
    // In `set-note 1 take.wav` the file name is taken as the note, which leaves no WAV file.
    const Case cases[] = {
        {{"set-label", "4", "x", "take.wav"}, 1, "there is no cue 4: the file has 3"},
        {{"delete", "--at", "2s", "take.wav"}, 1, "no cue begins at 2s"},
        {{"delete", "0", "take.wav"}, 2, "give the cue's number"},
        {{"set-note", "first", "x", "take.wav"}, 2, "give the cue's number"},
        {{"set-note", "1", "take.wav"}, 2, "give the WAV files"},
        {{"delete", "--at", "soon", "take.wav"}, 2, "not a time"},
    };
    const std::string take = Make("take.wav", TakeWithThreeCues());
    for (const Case& c : cases) {
        const CapturedRun run = Cli(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments[0] << " " << c.arguments[1] << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        // Bytes rather than cues are compared, so a rewrite that kept the same cues would fail
        // too.
        EXPECT_EQ(ReadFileBytes(take), TakeWithThreeCues());
    }
}

TEST_F(CliE2e, TwoCuesAtOneTimeAreRefusedAndDeletingTheLastCueClearsTheFile)
{
    // Both cues begin at frame 4410, which is 100 ms at 44100 Hz, so a time alone can't tell them
    // apart but a number can.
    const std::string take = Make("take.wav", WavBuilder()
                                                  .Fmt()
                                                  .Data(SampleBytes(4 * 44100))
                                                  .Add(CueChunk({{1, 4410, 1}, {2, 4410, 2}}))
                                                  .Add(ListChunk("adtl", LablChunk(1, "A") + LablChunk(2, "B")))
                                                  .Build());
    const CapturedRun twice = Cli({"delete", "--at", "100ms", "take.wav"});
    EXPECT_EQ(twice.exitCode, 1);
    EXPECT_NE(twice.err.find("2 cues begin at 100ms; give the number of one"), std::string::npos) << twice.err;

    ASSERT_EQ(Cli({"delete", "2", "take.wav"}).exitCode, 0);
    ASSERT_EQ(CuesInFile(take).size(), 1u);
    // The copy must be taken here, while one cue is left: `clear` and the last `delete` then start
    // from the same bytes and can be compared byte for byte.
    const std::string cleared = Make("cleared.wav", ReadFileBytes(take));
    ASSERT_EQ(Cli({"clear", "cleared.wav"}).exitCode, 0);
    const CapturedRun last = Cli({"delete", "1", "take.wav"});
    ASSERT_EQ(last.exitCode, 0) << last.err;
    EXPECT_TRUE(CuesInFile(take).empty());
    EXPECT_EQ(ReadFileBytes(take), ReadFileBytes(cleared));
}

}  // namespace
}  // namespace ms::test
