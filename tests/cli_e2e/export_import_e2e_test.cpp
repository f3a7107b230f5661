// export then import through the built tool for every format, label tracks made by hand, the
// chapters file accepted by ffmpeg, and an import that must not half-write.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "cli_fixture.h"
#include "cue_expectations.h"
#include "riff/rollback_journal.h"
#include "riff/wav_cue_file.h"
#include "wav_builder.h"

namespace ms::test {
namespace {

namespace fs = std::filesystem;

// A write keeps the file's own cues behind the list's in the order the file holds them.
std::vector<CUEARRAY> ThreeCuesInFileOrder()
{
    // The file holds its cues in another order than time: the third by time, "Bridge", comes
    // first, then "Intro…" and "Verse…".
    const std::vector<CUEARRAY> sorted = ThreeCuesSorted();
    return {sorted[2], sorted[0], sorted[1]};
}

// `listFile` is the name `export` picks by itself, from the WAV file's name and the format.
// `keepsNotesAndTypes` is false for a format that carries positions and labels but neither notes
// nor cue types.
struct RoundTrip {
    const char* format;
    const char* listFile;
    bool keepsNotesAndTypes;
};

// Joins the fixture that runs the tool with one RoundTrip per test, which the test reads through
// GetParam().
class ExportImportE2e : public CliE2e, public ::testing::WithParamInterface<RoundTrip> {};

TEST_P(ExportImportE2e, ExportThenImportGivesBackTheSameCues)
{
    // Source and target are separate files, and the target starts without cues, so what is found
    // there at the end can only have come through the list file.
    Make("source.wav", TakeWithThreeCues());
    const std::string target = Make("target.wav", PlainTake());
    const CapturedRun exported = Cli({"export", "--to", GetParam().format, "source.wav"});
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    ASSERT_TRUE(fs::exists(folder.File(GetParam().listFile)));

    // No `--as` is given, so the tool has to tell the format from the list file's name.
    const CapturedRun imported = Cli({"import", "--from", GetParam().listFile, "target.wav"});
    ASSERT_EQ(imported.exitCode, 0) << imported.err;
    std::vector<CUEARRAY> expected = ThreeCuesSorted();
    std::vector<CUEARRAY> got = CuesInFile(target);
    // For the formats that drop them, notes and types are levelled in both lists, so positions,
    // lengths and labels are still compared in full.
    if (!GetParam().keepsNotesAndTypes) {
        for (auto* list : {&expected, &got})
            for (CUEARRAY& cue : *list) cue.Note.clear(), cue.Type = "rgn";
    }
    ExpectSameCues(got, expected);
}

// The last argument names each test after its format. Such names must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(EveryFormat, ExportImportE2e,
                         ::testing::Values(RoundTrip{"clt", "source.clt", true}, RoundTrip{"json", "source.json", true},
                                           RoundTrip{"csv", "source.csv", true},
                                           RoundTrip{"labels", "source.labels.txt", false},
                                           RoundTrip{"chapters", "source.chapters.txt", false}),
                         [](const auto& info) { return std::string(info.param.format); });

// A cue sheet holds tracks on CD frames (1/75 s): cues that are whole tracks come back as they were.
TEST_F(CliE2e, CueSheetExportThenImportGivesBackTheTracks)
{
    // The tracks are 2, 4 and 4 seconds long. A CD frame is 588 samples at 44100 Hz and 88200 is
    // exactly 150 of them, so nothing is rounded on the way through the sheet.
    const std::string list = LablChunk(1, "One") + LablChunk(2, "Two") + LablChunk(3, "Three") +
                             LtxtChunk(1, 88200, "trak") + LtxtChunk(2, 176400, "trak") + LtxtChunk(3, 176400, "trak");
    // The audio lasts 10 seconds, just as long as the three tracks together. A cue sheet stores
    // where tracks start, not where they end, so the last track's length depends on where the
    // audio ends.
    Make("album.wav", WavBuilder()
                          .Fmt()
                          .Data(SampleBytes(4 * 441000))
                          .Add(CueChunk({{1, 0}, {2, 88200}, {3, 264600}}))
                          .Add(ListChunk("adtl", list))
                          .Build());
    const std::string target = Make("target.wav", PlainTake());
    ASSERT_EQ(Cli({"export", "--to", "cue", "album.wav"}).exitCode, 0);
    const CapturedRun imported = Cli({"import", "--from", "album.cue", "target.wav"});
    ASSERT_EQ(imported.exitCode, 0) << imported.err;

    const std::vector<CUEARRAY> got = CuesInFile(target);
    // Must stop the test on failure, because the loop below indexes three entries.
    ASSERT_EQ(got.size(), 3u);
    const int32_t begins[] = {0, 88200, 264600};
    const int32_t lengths[] = {88200, 176400, 176400};
    const char* labels[] = {"One", "Two", "Three"};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(got[i].Begin, begins[i]);
        EXPECT_EQ(got[i].Length, lengths[i]);
        EXPECT_EQ(got[i].Label, labels[i]);
        EXPECT_EQ(got[i].Type, "trak");
    }
}

TEST_F(CliE2e, ALabelTrackMadeByHandImportsFromStandardInput)
{
    const std::string target = Make("target.wav", PlainTake());
    // As the editor writes them: tab-separated, a point with start = end, a frequency line.
    const std::string labels = "1.500000\t1.500000\tPoint\n2.000000\t3.250000\tA range\n\\\t100.000000\t2000.000000\n"
                               "0.000023\t0.000023\t\n";
    // Standard input has no file name to tell the format from, so `--as` gives it.
    const CapturedRun imported = Cli({"import", "--from", "-", "--as", "labels", "target.wav"}, labels);
    ASSERT_EQ(imported.exitCode, 0) << imported.err;
    // The cues come out in order of time, not of the input. 0.000023 s is 1.01 frames and becomes
    // frame 1; with no label in its row it is named "Cue 1". The range lasts 1.25 s, which is
    // 55125 frames, and the line with the frequencies makes no cue.
    ExpectSameCues(CuesInFile(target), {{1, 0, 0, "Cue 1", "", "rgn"},
                                        {66150, 0, 0, "Point", "", "rgn"},
                                        {88200, 55125, 0, "A range", "", "rgn"}});
}

TEST_F(CliE2e, AppendKeepsTheFilesOwnCuesAndDryRunChangesNothing)
{
    const std::string target = Make("target.wav", TakeWithThreeCues());
    const std::string before = ReadFileBytes(target);
    const std::string labels = "5.000000\t5.000000\tNew\n";
    // With `--append` the dry run has to show both the new cue and those the file already holds,
    // though it writes neither.
    const CapturedRun dry = Cli({"import", "--from", "-", "--as", "labels", "--append", "--dry-run", "--json",
                                 "target.wav"}, labels);
    ASSERT_EQ(dry.exitCode, 0) << dry.err;
    EXPECT_EQ(ReadFileBytes(target), before);
    EXPECT_NE(dry.out.find("\"label\":\"New\""), std::string::npos) << dry.out;
    EXPECT_NE(dry.out.find("\"label\":\"Bridge\""), std::string::npos) << dry.out;

    ASSERT_EQ(Cli({"import", "--from", "-", "--as", "labels", "--append", "target.wav"}, labels).exitCode, 0);
    // The new cue at 5 s is frame 220500 and stands first, ahead of even the cue at frame 1000:
    // the list's cues are written before the file's own and the two are not merged by time.
    std::vector<CUEARRAY> expected{{220500, 0, 0, "New", "", "rgn"}};
    for (const CUEARRAY& cue : ThreeCuesInFileOrder()) expected.push_back(cue);
    ExpectSameCues(CuesInFile(target), expected);
}

TEST_F(CliE2e, AnExportNeverWritesOverTheWavFileItself)
{
    // A WAV file may have any name. Here the name `export` would pick for its JSON list is that of
    // the source itself, so the clash arises without `-o`; the second run below brings it about
    // with `-o`.
    const std::string path = Make("take.json", TakeWithThreeCues());
    Make("other.wav", TakeWithThreeCues());
    const std::string before = ReadFileBytes(path);
    EXPECT_EQ(Cli({"export", "--to", "json", "take.json"}).exitCode, 1);
    EXPECT_EQ(Cli({"export", "--to", "csv", "-o", "other.wav", "other.wav"}).exitCode, 1);
    EXPECT_EQ(ReadFileBytes(path), before);
    // `before` was read from the other file, but both were made from the same bytes.
    EXPECT_EQ(ReadFileBytes(folder.File("other.wav")), before);
}

TEST_F(CliE2e, AnUnreadableListChangesNoFileAndFails)
{
    const std::string target = Make("target.wav", TakeWithThreeCues());
    const std::string before = ReadFileBytes(target);
    // The position is far above 4294967295, the largest number that fits the 32 bits a WAV file
    // has for it, so the list as a whole is refused.
    Make("bad.json", "{\"cues\": [{\"begin\": 99999999999}]}");
    const CapturedRun run = Cli({"import", "--from", "bad.json", "target.wav"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("bad.json"), std::string::npos) << run.err;
    EXPECT_EQ(ReadFileBytes(target), before);
}

TEST_F(CliE2e, ImportIntoAGoodAndABrokenFileWritesTheGoodOneAndFails)
{
    const std::string good = Make("good.wav", PlainTake());
    Make("broken.wav", "not a wav at all");
    // The broken file is named first, so the cue in the good one shows that the tool went on after
    // the failure and still reported it in the exit code.
    const CapturedRun run = Cli({"import", "--from", "-", "--as", "labels", "broken.wav", "good.wav"}, "1\t1\tX\n");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("broken.wav"), std::string::npos) << run.err;
    ExpectSameCues(CuesInFile(good), {{44100, 0, 0, "X", "", "rgn"}});
    EXPECT_EQ(ReadFileBytes(folder.File("broken.wav")), "not a wav at all");
}

// The step at which the child process below is killed, read by the hook.
CueWriteStep stopBefore = CueWriteStep::Cut;
// SIGKILL can't be caught, so no destructor or handler gets to tidy up, and the files stay as a
// sudden end of the program would leave them.
int StopAtStep(CueWriteStep step)
{
    if (step == stopBefore) ::raise(SIGKILL);
    return 0;
}

TEST_F(CliE2e, AnInterruptedWriteIsUndoneBeforeTheImportWrites)
{
    const std::string path = Make("take.wav", TakeWithThreeCues());
    // The write runs in a child process so that it can be killed without ending the test. The hook
    // is set in the child alone and so never reaches the test process.
    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        SetCueWriteStepHook(StopAtStep);
        WavCueFile file(path);
        // Five blank cues take the place of the three, so the write has something to change by the
        // time it is stopped.
        file.Write(file.Read({.MaxCues = 1000}), std::vector<CUEARRAY>(5));
        ::_exit(0);
    }
    int status = 0;
    // The child must be gone before its files are looked at or the tool is run on them.
    ASSERT_EQ(::waitpid(writer, &status, 0), writer);
    // Proves that the kill came after the journal was saved. Without a journal there would be
    // nothing to undo, and the rest of the test would show nothing.
    ASSERT_TRUE(fs::exists(JournalPathFor(path)));

    // `--append` makes the file's own cues part of the result, so they are right only if the old
    // state was restored before the tool read them.
    const CapturedRun run = Cli({"import", "--append", "--from", "-", "--as", "labels", "take.wav"}, "9\t9\tLate\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_FALSE(fs::exists(JournalPathFor(path)));
    // 9 s is frame 396900. Behind it come the three original cues, with none of the five from the
    // interrupted write.
    std::vector<CUEARRAY> expected{{396900, 0, 0, "Late", "", "rgn"}};
    for (const CUEARRAY& cue : ThreeCuesInFileOrder()) expected.push_back(cue);
    ExpectSameCues(CuesInFile(path), expected);
}

// A journal that never got its real name is harmless, and a read touches nothing beside the file
// it lists (a listing of many files pays for no removal per file); the next write clears it away.
TEST_F(CliE2e, AReadLeavesAnUnnamedJournalAndAWriteRemovesIt)
{
    const std::string path = Make("take.wav", TakeWithThreeCues());
    // Stands for a journal whose writer stopped before giving it the name that JournalPathFor
    // returns.
    const std::string unnamed = JournalPathFor(path) + ".tmp";
    WriteFileBytes(unnamed, "a journal cut short while it was saved");
    // Both forms of listing are tried, and neither may remove the leftover or alter the WAV file.
    for (const std::vector<std::string>& read : {std::vector<std::string>{"list", "--jsonl", "take.wav"},
                                                 std::vector<std::string>{"list", "take.wav"}}) {
        SCOPED_TRACE(read[1]);
        ASSERT_EQ(Cli(read).exitCode, 0);
        EXPECT_TRUE(fs::exists(unnamed));
        EXPECT_EQ(ReadFileBytes(path), TakeWithThreeCues());
    }
    // `shift` stands for a command that writes. After it neither the leftover nor a journal of its
    // own may remain.
    const CapturedRun shift = Cli({"shift", "--by", "1s", "take.wav"});
    ASSERT_EQ(shift.exitCode, 0) << shift.err;
    EXPECT_FALSE(fs::exists(unnamed));
    EXPECT_FALSE(fs::exists(JournalPathFor(path)));
}

TEST_F(CliE2e, FfmpegTakesTheChaptersFileAndFfprobeListsTheSameChapters)
{
    if (!Installed("ffmpeg") || !Installed("ffprobe")) GTEST_SKIP() << "ffmpeg is not installed";
    Make("take.wav", TakeWithThreeCues());
    // The audio without cues of its own, which ffmpeg would otherwise take as chapters first.
    // Matroska keeps each chapter's end; MP4 chapters run on to the next one.
    Make("in.wav", PlainTake());
    ASSERT_EQ(Cli({"export", "--to", "chapters", "-o", "chapters.txt", "take.wav"}).exitCode, 0);
    // `-map_metadata 1` takes the metadata from the second input, the chapters file, and `-c:a
    // copy` passes the audio on without encoding it again.
    const CapturedRun ffmpeg = RunCaptured({"ffmpeg", "-v", "error", "-y", "-i", folder.File("in.wav"), "-i",
                                            folder.File("chapters.txt"), "-map_metadata", "1", "-c:a", "copy",
                                            folder.File("out.mka")},
                                           folder.path());
    ASSERT_EQ(ffmpeg.exitCode, 0) << ffmpeg.err;
    const CapturedRun probe = RunCaptured({"ffprobe", "-v", "error", "-show_chapters", "-of", "json",
                                           folder.File("out.mka")},
                                          folder.path());
    ASSERT_EQ(probe.exitCode, 0) << probe.err;
    // Saved to a file because the script gets its input as a path in its first argument.
    Make("probe.json", probe.out);
    // A point runs to the next cue, a range to its end, the last point to the end of the audio.
    const CapturedRun check = Python(R"(
import json, sys
chapters = json.load(open(sys.argv[1], encoding='utf-8'))['chapters']
got = [(round(float(c['start_time']), 4), round(float(c['end_time']), 4), c['tags']['title']) for c in chapters]
expected = [(round(1000 / 44100, 4), 1.0, 'Intro "quoted", with comma'), (1.0, 1.5, 'Verse \u00fc'),
            (round(300000 / 44100, 4), 10.0, 'Bridge')]
assert got == expected, got
)",
                                     {folder.File("probe.json")});
    // A failed assert in the script ends Python with a nonzero code and puts the chapters it found
    // on standard error, which is shown here.
    EXPECT_EQ(check.exitCode, 0) << check.err;
}

// The podcast recipe the export prints: the episode keeps the WAV file's title and artist (its
// INFO chunk), and every cue is a chapter with a title, "Chapter N" where the cue has no label.
TEST_F(CliE2e, ThePodcastRecipeKeepsTheTagsAndEveryChapter)
{
    if (!Installed("ffmpeg") || !Installed("ffprobe")) GTEST_SKIP() << "ffmpeg is not installed";
    // The lengths are given because each text ends in a zero byte that belongs to it: 9 characters
    // and the zero make 10, 8 and the zero make 9. Without a length the string would stop before
    // the zero.
    const std::string info = ListChunk("INFO", Chunk("INAM", std::string("Episode 7\0", 10)) +
                                                   Chunk("IART", std::string("The Host\0", 9)));
    // Six seconds of audio with cues at 0, 2 and 4 s. The second has no label, so its chapter has
    // to get a title made from its number.
    Make("book.wav", WavBuilder()
                         .Fmt()
                         .Data(SampleBytes(4 * 44100 * 6))
                         .Add(info)
                         .Add(CueChunk({{1, 0, 1}, {2, 88200, 2}, {3, 176400, 3}}))
                         .Add(ListChunk("adtl", LablChunk(1, "Intro") + LablChunk(3, "Outro")))
                         .Build());
    const CapturedRun exported = Cli({"export", "--to", "chapters", "book.wav"});
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    // Kept as separate words because it is used twice: joined by spaces to look for in what
    // `export` prints, and as the arguments of the command that is run. A change to the printed
    // recipe must be made here too.
    const std::vector<std::string> recipe{"ffmpeg", "-i", "book.wav", "-i", "book.chapters.txt",
                                          "-map_metadata", "0", "-map_chapters", "1", "book.m4a"};
    std::string printed;
    for (const std::string& word : recipe) printed += (printed.empty() ? "" : " ") + word;
    EXPECT_NE(exported.err.find(printed), std::string::npos) << exported.err;

    // Run as printed, in the folder of the files it names.
    std::vector<std::string> ffmpeg{"env", "-C", folder.path()};
    ffmpeg.insert(ffmpeg.end(), recipe.begin(), recipe.end());
    // Position 4 is just behind "env", "-C", the folder and "ffmpeg", so these options come before
    // the first input. They keep ffmpeg quiet and let it overwrite, and are no part of the recipe
    // that is printed.
    ffmpeg.insert(ffmpeg.begin() + 4, {"-v", "error", "-y"});
    const CapturedRun made = RunCaptured(ffmpeg, folder.path());
    ASSERT_EQ(made.exitCode, 0) << made.err;
    // `-show_format` is needed for the title and artist, which belong to the file as a whole and
    // not to a chapter.
    const CapturedRun probe = RunCaptured({"ffprobe", "-v", "error", "-show_chapters", "-show_format", "-of", "json",
                                           folder.File("book.m4a")},
                                          folder.path());
    ASSERT_EQ(probe.exitCode, 0) << probe.err;
    Make("probe.json", probe.out);
    // Tag names are compared in lower case and times to a hundredth of a second, so neither the
    // spelling of a tag nor a tiny shift in the encoded file matters. Each chapter has to end
    // where the next begins, and the last at 6 s, the end of the audio.
    const CapturedRun check = Python(R"(
import json, sys
probe = json.load(open(sys.argv[1], encoding='utf-8'))
tags = {k.lower(): v for k, v in probe['format'].get('tags', {}).items()}
assert (tags.get('title'), tags.get('artist')) == ('Episode 7', 'The Host'), tags
got = [(round(float(c['start_time']), 2), round(float(c['end_time']), 2), c.get('tags', {}).get('title'))
       for c in probe['chapters']]
assert got == [(0.0, 2.0, 'Intro'), (2.0, 4.0, 'Chapter 2'), (4.0, 6.0, 'Outro')], got
)",
                                     {folder.File("probe.json")});
    EXPECT_EQ(check.exitCode, 0) << check.err;
}

}  // namespace
}  // namespace ms::test
