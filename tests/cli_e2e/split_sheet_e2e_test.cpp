// split beside shnsplit (Debian shntool) and cuebreakpoints (cuetools): the pieces are the cue
// sheet's tracks, cut where a sheet splitter cuts them, and a dry run lists what the write makes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "cli_fixture.h"
#include "run_program.h"
#include "wav_builder.h"

namespace ms::test {
namespace {

namespace fs = std::filesystem;

// The files of a folder, by name.
std::vector<std::string> FilesIn(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    // directory_iterator gives entries in no fixed order; sorting lets callers compare with a
    // literal list and pair two folders by index.
    std::sort(names.begin(), names.end());
    return names;
}

// Every piece of ours holds the same samples as shnsplit's piece of the same number; both cut
// the whole file into the same number of pieces.
void ExpectSamePieces(const std::string& ours, const std::string& theirs)
{
    const std::vector<std::string> ourNames = FilesIn(ours), theirNames = FilesIn(theirs);
    // A count mismatch returns from this helper before the loop can index past the shorter list,
    // but the calling test goes on.
    ASSERT_EQ(ourNames.size(), theirNames.size()) << ours;
    for (size_t i = 0; i < ourNames.size(); ++i) {
        // Our names start with the two-digit number, shnsplit's end with it before the extension:
        // in a name ending in 01.wav, size - 6 is where 01 starts.
        EXPECT_EQ(ourNames[i].substr(0, 2), theirNames[i].substr(theirNames[i].size() - 6, 2)) << ourNames[i];
        // Only the data chunks are compared, because two tools may write different headers around
        // the same samples.
        EXPECT_EQ(DataChunkOf(ours + "/" + ourNames[i]), DataChunkOf(theirs + "/" + theirNames[i]))
            << ourNames[i] << " / " << theirNames[i];
    }
}

// shnsplit's pieces of take.wav at the breakpoints cuebreakpoints reads from `sheet`.
void Shnsplit(const TempFolder& folder, const std::string& sheet, const std::string& gaps,
              const std::string& out)
{
    // The breakpoints printed here become shnsplit's input below. `gaps` decides whether a pregap
    // stays with the track before it or goes to the track it precedes.
    const ProgramRun points = RunProgram({"cuebreakpoints", gaps, folder.File(sheet)});
    ASSERT_EQ(points.exitCode, 0) << "cuebreakpoints (Debian cuetools) must be installed";
    fs::create_directory(folder.File(out));
    const CapturedRun run =
        RunCaptured({"shnsplit", "-q", "-O", "always", "-d", folder.File(out), "-o", "wav", folder.File("take.wav")},
                    folder.path(), points.output);
    ASSERT_EQ(run.exitCode, 0) << "shnsplit (Debian shntool) must be installed: " << run.err;
}

// Track 2 has a pregap (INDEX 00) of 1 s 27 frames, as CD rips have.
const char* const kSheetWithPregap = "FILE \"take.wav\" WAVE\n"
                                     "  TRACK 01 AUDIO\n    TITLE \"Intro\"\n    INDEX 01 00:00:00\n"
                                     "  TRACK 02 AUDIO\n    TITLE \"Song\"\n    INDEX 00 00:02:10\n    INDEX 01 00:03:37\n"
                                     "  TRACK 03 AUDIO\n    TITLE \"Coda\"\n    INDEX 01 00:06:50\n";

// The cut between tracks 1 and 2 depends on the pregap: appended, track 1 keeps it and the cut is
// at 00:03:37 (CD frame 262); prepended, track 2 takes it and the cut is at 00:02:10 (CD frame
// 160). The import has to come first because split is given only take.wav, not the sheet.
TEST_F(CliE2e, SplitOfAnImportedSheetMakesItsTracksWithThePregapWhereShnsplitPutsIt)
{
    Make("take.wav", PlainTake());
    Make("album.cue", kSheetWithPregap);
    ASSERT_EQ(Cli({"import", "--from", "album.cue", "take.wav"}).exitCode, 0);
    struct Case {
        const char* pregap;
        const char* gaps;
    };
    // The capital in Prepend shows that the option's value is matched without regard to letter
    // case.
    for (const Case& c : {Case{"append", "--append-gaps"}, Case{"Prepend", "--prepend-gaps"}}) {
        const std::string ours = std::string("ours-") + c.pregap, theirs = std::string("theirs-") + c.pregap;
        // Both modes produce the same three file names, so each gets its own pair of folders.
        fs::create_directory(folder.File(ours));
        const CapturedRun run = Cli({"split", "--pregap", c.pregap, "--out", ours, "take.wav"});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(FilesIn(folder.File(ours)), (std::vector<std::string>{"01 Intro.wav", "02 Song.wav", "03 Coda.wav"}));
        Shnsplit(folder, "album.cue", c.gaps, theirs);
        ExpectSamePieces(folder.File(ours), folder.File(theirs));
    }
}

// Cues between CD frames at 44.1 kHz (a frame is 588 samples): the sheet rounds them.
std::string TakeWithCuesBetweenCdFrames()
{
    // At 4 bytes a frame the data is 441000 frames, 10 s. Counted in CD frames the cues lie at 0,
    // about 122.7, just past 300 and about 510.7, so one needs no rounding, one rounds down and
    // two round up.
    std::string list;
    for (uint32_t id = 1; id <= 4; ++id) list += LtxtChunk(id, 0, "trak") + LablChunk(id, "Part " + std::to_string(id));
    return WavBuilder()
        .Fmt()
        .Data(SampleBytes(4 * 441000, 3))
        .Add(CueChunk({{1, 0}, {2, 72147}, {3, 176401}, {4, 300301}}))
        .Add(ListChunk("adtl", list))
        .Build();
}

TEST_F(CliE2e, SplitOnCdFramesCutsWhereShnsplitCutsTheExportedSheet)
{
    Make("take.wav", TakeWithCuesBetweenCdFrames());
    const CapturedRun exported = Cli({"export", "--to", "cue", "take.wav"});
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    // Cue 1 at 0 does not move. The others go to 123, 300 and 511 times 588, which is 72324,
    // 176400 and 300468: moves of 177, 1 and 167 samples, of which the note gives the largest.
    EXPECT_NE(exported.err.find("note: the cue sheet puts 3 of 4 cues on the nearest CD frame (1/75 s), moving them by "
                                "at most 177 samples"),
              std::string::npos)
        << exported.err;

    const CapturedRun planned = Cli({"split", "--cd-frames", "--dry-run", "--out", ".", "take.wav"});
    ASSERT_EQ(planned.exitCode, 0) << planned.err;
    // The columns are path, first frame and frame count. A count is the distance between two
    // rounded cuts, such as 176400 - 72324 = 104076, so rounding opens no gap or overlap; the last
    // piece ends at 300468 + 140532 = 441000.
    EXPECT_EQ(planned.out, "./01 Part 1.wav\t0\t72324\n./02 Part 2.wav\t72324\t104076\n"
                           "./03 Part 3.wav\t176400\t124068\n./04 Part 4.wav\t300468\t140532\n");

    fs::create_directory(folder.File("ours"));
    ASSERT_EQ(Cli({"split", "--cd-frames", "--out", "ours", "take.wav"}).exitCode, 0);
    // take.cue is the sheet the export above wrote, so shnsplit cuts at the positions as the sheet
    // rounded them.
    Shnsplit(folder, "take.cue", "--append-gaps", "theirs");
    ExpectSamePieces(folder.File("ours"), folder.File("theirs"));
}

TEST_F(CliE2e, ASheetOfCuesOnCdFramesIsExportedWithoutARoundingNote)
{
    Make("take.wav", PlainTake());
    Make("album.cue", kSheetWithPregap);
    ASSERT_EQ(Cli({"import", "--from", "album.cue", "take.wav"}).exitCode, 0);
    const CapturedRun exported = Cli({"export", "--to", "cue", "-o", "again.cue", "take.wav"});
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    // Searching for two words instead of the full note keeps the check valid whatever numbers the
    // note would carry. The exit code is asserted first because a failed export could lack the
    // note as well.
    EXPECT_EQ(exported.err.find("CD frame"), std::string::npos) << exported.err;
}

TEST_F(CliE2e, SplitDryRunListsThePiecesTheWriteMakesAndWritesNothing)
{
    Make("take.wav", TakeWithCuesBetweenCdFrames());
    fs::create_directory(folder.File("pieces"));
    const CapturedRun planned = Cli({"split", "--dry-run", "--tracks", "2-3", "--out", "pieces", "take.wav"});
    ASSERT_EQ(planned.exitCode, 0) << planned.err;
    // Without --cd-frames the cuts stay on the exact cue positions: 176401 - 72147 = 104254 and
    // 300301 - 176401 = 123900. The pieces keep the numbers 02 and 03 of the full list instead of
    // starting again at 01.
    EXPECT_EQ(planned.out, "pieces/02 Part 2.wav\t72147\t104254\npieces/03 Part 3.wav\t176401\t123900\n");
    EXPECT_TRUE(FilesIn(folder.File("pieces")).empty());

    ASSERT_EQ(Cli({"split", "--tracks", "2-3", "--out", "pieces", "take.wav"}).exitCode, 0);
    EXPECT_EQ(FilesIn(folder.File("pieces")), (std::vector<std::string>{"02 Part 2.wav", "03 Part 3.wav"}));
    // The listing counts frames while the data chunk is measured in bytes, hence the factor of 4
    // bytes a frame.
    EXPECT_EQ(DataChunkOf(folder.File("pieces/02 Part 2.wav")).size(), 104254u * 4);
}

TEST_F(CliE2e, SplitTakesATrackSubsetAndANameTemplateAndRefusesBadOnesBeforeWriting)
{
    Make("take.wav", TakeWithCuesBetweenCdFrames());
    struct Case {
        std::vector<std::string> options;
        int exitCode;
        std::vector<std::string> files;
        const char* err;
    };
    // Exit code 2 goes with options that are wrong whatever the file holds, such as a falling
    // range or an unknown field. Exit code 1 goes with track 7, which can only be judged against
    // the file's four pieces; track 3 exists in that case but is not written either. The expected
    // files are listed in sorted order, as FilesIn returns them.
    const std::vector<Case> cases{
        {{"--tracks", "1,3-4", "--name", "%t (%n)"}, 0, {"Part 1 (01).wav", "Part 3 (03).wav", "Part 4 (04).wav"}, ""},
        {{"--tracks", "4", "--name", "Side A - %n"}, 0, {"Side A - 04.wav"}, ""},
        {{"--tracks", "5-2"}, 2, {}, "'5-2' is no list of tracks"},
        {{"--tracks", "two"}, 2, {}, "'two' is no list of tracks"},
        {{"--tracks", "3,7"}, 1, {}, "--tracks names track 7, but the file has no piece numbered 7"},
        {{"--name", "../%t"}, 2, {}, "folder separator"},
        {{"--name", "%n %x"}, 2, {}, "unknown field '%x'"},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        // One folder per case keeps the files of an earlier case out of the next one's listing.
        const std::string out = "out" + std::to_string(i);
        fs::create_directory(folder.File(out));
        std::vector<std::string> arguments{"split", "--out", out};
        arguments.insert(arguments.end(), cases[i].options.begin(), cases[i].options.end());
        arguments.push_back("take.wav");
        const CapturedRun run = Cli(arguments);
        EXPECT_EQ(run.exitCode, cases[i].exitCode) << cases[i].options[1] << ": " << run.err;
        EXPECT_EQ(FilesIn(folder.File(out)), cases[i].files) << cases[i].options[1];
        EXPECT_NE(run.err.find(cases[i].err), std::string::npos) << run.err;
    }
}

// The template %t puts the label at the very start of the name, with no number in front of its
// leading dots. Separators of both kinds become underscores and leading dots are dropped, so
// ../../escaped turns into _.._escaped.
TEST_F(CliE2e, LabelsThatLookLikePathsNameFilesInsideTheOutputFolder)
{
    const std::string list = LablChunk(1, "../../escaped") + LablChunk(2, ".hidden") + LablChunk(3, "a/b\\c");
    Make("take.wav", WavBuilder()
                         .Fmt({1, 1, 8000, 8})
                         .Data(SampleBytes(8000))
                         .Add(CueChunk({{1, 0}, {2, 3000}, {3, 6000}}))
                         .Add(ListChunk("adtl", list))
                         .Build());
    fs::create_directory(folder.File("pieces"));
    const CapturedRun run = Cli({"split", "--name", "%t", "--out", "pieces", "take.wav"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(FilesIn(folder.File("pieces")), (std::vector<std::string>{"_.._escaped.wav", "a_b_c.wav", "hidden.wav"}));
    // Seen from pieces, the first three are the folder itself, its parent and the parent of that;
    // the last is the label's hidden name kept unchanged.
    for (const char* outside : {"escaped.wav", "../escaped.wav", "../../escaped.wav", ".hidden.wav"})
        EXPECT_FALSE(fs::exists(folder.File("pieces/" + std::string(outside)))) << outside;
}

}  // namespace
}  // namespace ms::test
