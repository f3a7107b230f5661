// Imports that take what the exports and other programs give: lists of several files as `list`
// writes them, files led by a byte order mark, ffmpeg chapters in a .txt, and another take's cues.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "cli_fixture.h"
#include "cue_expectations.h"
#include "wav_builder.h"

namespace ms::test {
namespace {

// A second take at another rate, so each file's rows must keep their own.
std::string OtherTake()
{
    // Two seconds of 16-bit stereo, 4 bytes a frame. If the cue's row were read at 44.1 kHz and
    // converted to 48 kHz, 24000 would come back as 26122, so a mixed-up rate shows in the
    // position.
    return WavBuilder()
        .Fmt({.rate = 48000})
        .Data(SampleBytes(4 * 96000))
        .Add(CueChunk({{1, 24000, 1}}))
        .Add(ListChunk("adtl", LablChunk(1, "Other")))
        .Build();
}

// Import gets no --as in this test, so the file's extension has to agree with the option that
// wrote the list.
struct SeveralFilesCase {
    const char* listOption;
    const char* listFile;
};

class SeveralFilesE2e : public CliE2e, public ::testing::WithParamInterface<SeveralFilesCase> {};

// One saved list goes both ways: an import into a single target must refuse it and leave that
// target alone, while --by-path must send each row back to the file it came from.
TEST_P(SeveralFilesE2e, AListOfTwoFilesIsRefusedForOneAndGoesBackIntoEachWithByPath)
{
    const std::string g1 = Make("g1.wav", TakeWithThreeCues());
    const std::string g2 = Make("g2.wav", OtherTake());
    const std::string m = Make("m.wav", PlainTake());
    // The names go into the list as they are given here; the refusal quotes them and --by-path
    // opens them again.
    const CapturedRun listed = Cli({"list", GetParam().listOption, "g1.wav", "g2.wav"});
    ASSERT_EQ(listed.exitCode, 0) << listed.err;
    Make(GetParam().listFile, listed.out);

    const CapturedRun refused = Cli({"import", "--from", GetParam().listFile, "m.wav"});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find("the list holds the cues of 2 files ('g1.wav', 'g2.wav')"), std::string::npos)
        << refused.err;
    EXPECT_NE(refused.err.find("--by-path"), std::string::npos) << refused.err;
    EXPECT_EQ(ReadFileBytes(m), PlainTake());

    // The cues have to be gone first: left in place, they would satisfy the checks below even if
    // the import wrote nothing.
    ASSERT_EQ(Cli({"clear", "g1.wav", "g2.wav"}).exitCode, 0);
    const CapturedRun byPath = Cli({"import", "--from", GetParam().listFile, "--by-path"});
    ASSERT_EQ(byPath.exitCode, 0) << byPath.err;
    ExpectSameCues(CuesInFile(g1), ThreeCuesSorted());
    ExpectSameCues(CuesInFile(g2), {{24000, 0, 0, "Other", "", "rgn"}});
}

// The suffix drops the four characters of "all.", which leaves csv, json and jsonl. GoogleTest
// allows only letters, digits and underscores in these names, so the dot cannot stay.
INSTANTIATE_TEST_SUITE_P(EveryListOfSeveralFiles, SeveralFilesE2e,
                         ::testing::Values(SeveralFilesCase{"--csv", "all.csv"}, SeveralFilesCase{"--json", "all.json"},
                                           SeveralFilesCase{"--jsonl", "all.jsonl"}),
                         [](const auto& info) { return std::string(info.param.listFile).substr(4); });

// A missing file costs only its own row: the run ends with 1 and names gone.wav, yet the cue for
// g1.wav is written.
TEST_F(CliE2e, ByPathWritesTheFilesThatExistAndNamesTheOneThatDoesNot)
{
    const std::string g1 = Make("g1.wav", PlainTake());
    const std::string csv = "path,begin,label\r\ng1.wav,100,One\r\ngone.wav,200,Two\r\n";
    // Standard input has no file name to tell the format by, so --as gives it.
    const CapturedRun run = Cli({"import", "--from", "-", "--as", "csv", "--by-path"}, csv);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("gone.wav"), std::string::npos) << run.err;
    ExpectSameCues(CuesInFile(g1), {{100, 0, 0, "One", "", "rgn"}});
    EXPECT_FALSE(std::filesystem::exists(folder.File("gone.wav")));
}

// Exit code 2 stands for arguments that do not fit together, whatever the list holds. Code 1 is
// for the one case where the arguments are fine and only reading the list shows that it has no
// paths.
TEST_F(CliE2e, ByPathRefusesWhatCannotNameItsFiles)
{
    Make("m.wav", PlainTake());
    Make("labels.txt", "1\t1\tA\n");
    Make("nopath.csv", "begin,label\r\n100,One\r\n");
    struct Case {
        std::vector<std::string> arguments;
        int exitCode;
        const char* says;
    };
    const Case cases[] = {
        {{"import", "--from", "nopath.csv", "--by-path", "m.wav"}, 2, "name no FILE"},
        {{"import", "--from", "labels.txt", "--by-path"}, 2, "--by-path needs a CSV, JSON or JSON Lines list"},
        {{"import", "--from", "m.wav", "--by-path"}, 2, "--by-path needs a CSV, JSON or JSON Lines list"},
        {{"import", "--from", "nopath.csv", "--by-path"}, 1, "names no file in a \"path\" column or field"},
        {{"import", "--from", "nopath.csv"}, 2, "give the WAV files to import into"},
    };
    for (const Case& c : cases) {
        const CapturedRun run = Cli(c.arguments);
        // Index 2 is the value after --from, so a new case needs at least three arguments.
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments[2] << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    }
    EXPECT_EQ(ReadFileBytes(folder.File("m.wav")), PlainTake());
}

// Editors on Windows and spreadsheets lead a text with a byte order mark; ffmpeg's chapters come
// as .txt, like label tracks, and are told apart by their first line.
TEST_F(CliE2e, TextListsLedByAByteOrderMarkAndFfmpegChaptersInATxtImport)
{
    const std::string bom = "\xEF\xBB\xBF";
    struct Case {
        const char* name;
        std::string text;
    };
    // Each text puts cue A one second in, at frame 44100. START=1000 in units of 1/1000 s is that
    // same second, and the chapter must come in as a point although its END lies 9 s later.
    const Case cases[] = {
        {"labels.txt", "1.000000\t1.000000\tA\n"},
        {"cues.csv", "begin,label\r\n44100,A\r\n"},
        {"cues.json", R"({"cues":[{"begin":44100,"label":"A"}]})"},
        {"book.chapters.txt", ";FFMETADATA1\n[CHAPTER]\nTIMEBASE=1/1000\nSTART=1000\nEND=10000\ntitle=A\n"},
    };
    for (const Case& c : cases) {
        for (const std::string& lead : {std::string(), bom}) {
            // The target is made anew for each import, so a cue left by the previous one cannot
            // pass for this one's.
            const std::string target = Make("target.wav", PlainTake());
            Make(c.name, lead + c.text);
            const CapturedRun run = Cli({"import", "--from", c.name, "target.wav"});
            ASSERT_EQ(run.exitCode, 0) << c.name << (lead.empty() ? "" : " with a byte order mark") << run.err;
            ExpectSameCues(CuesInFile(target), {{44100, 0, 0, "A", "", "rgn"}});
        }
    }
}

// The chapters the export gives, muxed into an M4A and written back out by ffmpeg itself (with
// its own header lines and its escapes of = ; # \ and line breaks), import as the cues they were.
TEST_F(CliE2e, ChaptersFfmpegWritesOutOfAnM4aImportAsTheCuesTheyCameFrom)
{
    if (!Installed("ffmpeg")) GTEST_SKIP() << "ffmpeg is not installed";
    const std::string awkward = "A=B; #c \\ d", other = "Zwei \xC3\xBC", twoLines = "multi\nline";
    // The points lie at 0, 2 and 4 s of a 6 s file (88200 / 44100 = 2), and each label holds
    // something a plain text format could lose: special characters, UTF-8 or a line break.
    Make("book.wav", WavBuilder()
                         .Fmt()
                         .Data(SampleBytes(4 * 44100 * 6))
                         .Add(CueChunk({{1, 0, 1}, {2, 88200, 2}, {3, 176400, 3}}))
                         .Add(ListChunk("adtl", LablChunk(1, awkward) + LablChunk(2, other) + LablChunk(3, twoLines)))
                         .Build());
    ASSERT_EQ(Cli({"export", "--to", "chapters", "book.wav"}).exitCode, 0);
    // The order matters: the first command muxes the sound and the exported chapters into
    // book.m4a, the second reads that file. -map_chapters 1 takes the chapters from the second
    // input, the text, and -map_metadata 0 the other metadata from the WAV.
    for (const std::vector<std::string>& ffmpeg :
         {std::vector<std::string>{"-i", "book.wav", "-i", "book.chapters.txt", "-map_metadata", "0", "-map_chapters",
                                   "1", "book.m4a"},
          std::vector<std::string>{"-i", "book.m4a", "-f", "ffmetadata", "book.txt"}}) {
        // env -C starts ffmpeg inside the test's folder, so the bare file names resolve there; -y
        // keeps it from asking before it overwrites.
        std::vector<std::string> command{"env", "-C", folder.path(), "ffmpeg", "-v", "error", "-y"};
        command.insert(command.end(), ffmpeg.begin(), ffmpeg.end());
        const CapturedRun run = RunCaptured(command, folder.path());
        ASSERT_EQ(run.exitCode, 0) << run.err;
    }
    // As long as the book, so its last chapter runs to the end and is a point again.
    const std::string target = Make("target.wav", PlainWav(44100 * 6));
    const CapturedRun imported = Cli({"import", "--from", "book.txt", "target.wav"});
    ASSERT_EQ(imported.exitCode, 0) << imported.err;
    ExpectSameCues(CuesInFile(target), {{0, 0, 0, awkward, "", "rgn"},
                                        {88200, 0, 0, other, "", "rgn"},
                                        {176400, 0, 0, twoLines, "", "rgn"}});
}

// Frame 187 at 44.1 kHz is 203.54 at 48 kHz: the nearest frame is 204. An offset in frames counts
// the target's frames.
TEST_F(CliE2e, ImportFromAnotherWavCopiesItsCuesAtTheTargetsRate)
{
    // The first cue is a bare point; the second has a note and, through its ltxt chunk, a length
    // of 441 frames, so position, length and text are all seen to cross over.
    const std::string source = WavBuilder()
                                   .Fmt({.rate = 44100})
                                   .Data(SampleBytes(4 * 44100))
                                   .Add(CueChunk({{1, 187, 1}, {2, 1000, 2}}))
                                   .Add(ListChunk("adtl", LablChunk(1, "Near") + LablChunk(2, "Range") +
                                                              NoteChunk(2, "kept") + LtxtChunk(2, 441, "rgn ")))
                                   .Build();
    Make("source.wav", source);
    struct Case {
        uint32_t targetRate;
        std::vector<std::string> options;
        std::optional<std::vector<CUEARRAY>> cues;  // nothing: refused, the file unchanged
    };
    const auto two = [](int32_t near, int32_t range, int32_t length) {
        return std::vector<CUEARRAY>{{near, 0, 0, "Near", "", "rgn"}, {range, length, 0, "Range", "kept", "rgn"}};
    };
    // At 48 kHz, 1000 becomes 1088.4 and so 1088, and the length 441 becomes 480. The offset is
    // added at the target's rate: 10f gives 204 + 10 = 214, and 1s gives 48000 + 204 = 48204. In
    // the last case the first cue lies only 4.2 ms in, so -50ms takes it below 0.
    const Case cases[] = {
        {44100, {}, two(187, 1000, 441)},
        {48000, {}, two(204, 1088, 480)},
        {48000, {"--offset", "10f"}, two(214, 1098, 480)},
        {48000, {"--offset", "1s"}, two(48204, 49088, 480)},
        {22050, {"--offset", "-50ms"}, std::nullopt},  // the first cue would go before the start
    };
    for (const Case& c : cases) {
        // These 192000 frames leave room for the furthest cue, which ends at 49088 + 480 = 49568.
        const std::string plain = PlainWav(4 * 48000, c.targetRate);
        const std::string target = Make("target.wav", plain);
        std::vector<std::string> arguments{"import", "--from", "source.wav"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        arguments.push_back("target.wav");
        const CapturedRun run = Cli(arguments);
        if (!c.cues) {
            EXPECT_EQ(run.exitCode, 1) << run.err;
            EXPECT_EQ(ReadFileBytes(target), plain);
            continue;
        }
        ASSERT_EQ(run.exitCode, 0) << c.targetRate << run.err;
        ExpectSameCues(CuesInFile(target), *c.cues);
    }
    EXPECT_EQ(ReadFileBytes(folder.File("source.wav")), source);
}

}  // namespace
}  // namespace ms::test
