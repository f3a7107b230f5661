// `generate --at-silence` through the built tool on a recording of four tracks: the cues it
// writes (read back by ffprobe as well as by our reader), its options, --dry-run with JSON, a
// silent file, and the command lines it refuses.
#include <gtest/gtest.h>

#include <sstream>

#include "cli_fixture.h"
#include "cue_expectations.h"
#include "run_program.h"
#include "tracks_recording.h"

namespace ms::test {
namespace {

constexpr int32_t kRate = 44100;
// This is 22050 frames. Tests that pass no --pre-roll expect cues this far ahead of the track, so
// it has to match the tool's default.
constexpr int32_t kPreRoll = kRate / 2;

const TracksRecording& Recording()
{
    // Built once, on the first call, and shared by the tests here. They write its bytes to files
    // of their own, so no test changes what the next one starts from.
    static const TracksRecording recording = MakeTracksRecording({"16-bit stereo", 1, 16, 2, kRate});
    return recording;
}

int32_t TrackStart(size_t i)
{
    // The index must stay within the recording's four tracks, 0 to 3.
    return static_cast<int32_t>(Recording().Tracks[i].Begin);
}

// ffprobe's chapters: start in frames and title.
std::vector<std::pair<std::string, std::string>> Chapters(const std::string& path)
{
    const ProgramRun run = RunProgram({"ffprobe", "-v", "error", "-show_entries", "chapter=start:chapter_tags=title",
                                       "-of", "default=noprint_wrappers=1", path});
    // ASSERT_ macros can't be used in a function that returns a value, so a failed run is recorded
    // and parsing goes on with whatever was printed.
    EXPECT_EQ(run.exitCode, 0);
    std::vector<std::pair<std::string, std::string>> chapters;
    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);) {
        // A start line opens a chapter and a title line fills in the latest one, so an untitled
        // chapter keeps an empty title. rfind(..., 0) == 0 tests for a prefix, and 6 and 10 are
        // the lengths of the two prefixes.
        if (line.rfind("start=", 0) == 0) chapters.push_back({line.substr(6), ""});
        if (line.rfind("TAG:title=", 0) == 0 && !chapters.empty()) chapters.back().second = line.substr(10);
    }
    return chapters;
}

TEST_F(CliE2e, AtSilenceWritesACueHalfASecondBeforeEachTrack)
{
    const std::string path = Make("lp.wav", Recording().Wav);
    const CapturedRun run = Cli({"generate", "--at-silence", "lp.wav"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "4 Cues have been placed at silences in 'lp.wav'; the shortest gap is 2.500 s\n");
    std::vector<CUEARRAY> expected;
    for (size_t i = 0; i < 4; ++i)
        expected.push_back({TrackStart(i) - kPreRoll, 0, 0, "Track " + std::to_string(i + 1), "", "rgn"});
    ExpectSameCues(CuesInFile(path), expected);

    // Skipping leaves the test at this point, so the check with our own reader comes first and
    // runs even without ffprobe.
    if (!Installed("ffprobe")) GTEST_SKIP() << "ffprobe is not installed";
    std::vector<std::pair<std::string, std::string>> chapters;
    for (const CUEARRAY& cue : expected) chapters.push_back({std::to_string(cue.Begin), cue.Label.str()});
    EXPECT_EQ(Chapters(path), chapters);
}

TEST_F(CliE2e, AtSilenceMakesRangesWithTheGivenLabelsAndTypeAndAppendsOnRequest)
{
    const std::string path = Make("lp.wav", Recording().Wav);
    // With a pre-roll of 0 s a range begins where its track does. --start 3 fills "%02d" with 03
    // to 06, and the type name Track is stored as 'trak'.
    ASSERT_EQ(Cli({"--quiet", "generate", "--at-silence", "--ranges", "--pre-roll", "0s", "--type", "Track", "--label",
                   "Side A %02d", "--start", "3", "lp.wav"})
                  .exitCode,
              0);
    std::vector<CUEARRAY> ranges;
    const char* const labels[] = {"Side A 03", "Side A 04", "Side A 05", "Side A 06"};
    for (size_t i = 0; i < 4; ++i) {
        const int32_t end = static_cast<int32_t>(Recording().Tracks[i].End);
        ranges.push_back({TrackStart(i), end - TrackStart(i), 0, labels[i], "", "trak"});
    }
    const std::vector<CUEARRAY> written = CuesInFile(path);
    // The loop below indexes four entries, so a wrong count must end the test here.
    ASSERT_EQ(written.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(written[i].Begin, ranges[i].Begin) << i;
        // Tones may end a few frames early at a zero crossing; the fade where its samples stop
        // reaching the threshold.
        EXPECT_NEAR(written[i].Length, ranges[i].Length, 0.010 * kRate) << i;
        EXPECT_EQ(written[i].Label, ranges[i].Label);
        EXPECT_EQ(written[i].Type, "trak");
    }

    // A minimum of 11 s leaves two tracks to mark, so two new cues join the four kept ones. The
    // new ones are expected first in the file's order, with the old labels from index 2 on.
    // Without --start their numbers begin at 1.
    const CapturedRun append = Cli({"generate", "--at-silence", "--append", "--min-track", "11s", "--cue-at", "middle",
                                    "--label", "Long %d", "lp.wav"});
    ASSERT_EQ(append.exitCode, 0) << append.err;
    const std::vector<CUEARRAY> both = CuesInFile(path);
    ASSERT_EQ(both.size(), 6u);
    EXPECT_EQ(both[0].Label, "Long 1");
    EXPECT_EQ(both[0].Begin, TrackStart(0) / 2);  // the middle of the silence the file starts with
    EXPECT_EQ(both[1].Label, "Long 2");
    EXPECT_EQ(both[1].Begin, (Recording().Silences[1].Begin + TrackStart(1)) / 2);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(both[2 + i].Label, labels[i]);
}

TEST_F(CliE2e, AtSilenceDryRunChangesNothingAndItsJsonHoldsTheSilencesAndCues)
{
    const std::string path = Make("lp.wav", Recording().Wav);
    const std::string before = ReadFileBytes(path);
    // The short and the long form of the option are tried in turn, and the bytes are compared
    // after both runs, so neither may have written to the file.
    const CapturedRun table = Cli({"generate", "--at-silence", "-n", "lp.wav"});
    ASSERT_EQ(table.exitCode, 0) << table.err;
    EXPECT_EQ(table.err, "Would place 4 Cues at silences in 'lp.wav'; the shortest gap is 2.500 s (dry run: the file "
                         "is unchanged)\n");
    EXPECT_NE(table.out.find("Track 4"), std::string::npos) << table.out;

    const CapturedRun json = Cli({"--quiet", "generate", "--at-silence", "--dry-run", "--json", "lp.wav"});
    ASSERT_EQ(json.exitCode, 0) << json.err;
    EXPECT_EQ(ReadFileBytes(path), before);
    Make("proposal.json", json.out);
    std::string starts;
    // The list ends with a comma, which the script allows for by skipping empty parts.
    for (size_t i = 0; i < 4; ++i) starts += std::to_string(TrackStart(i) - kPreRoll) + ",";
    // A failed assert makes python3 exit with a non-zero status and print the offending values to
    // stderr. The expected gap of 110250 frames is 2.5 s * 44100.
    const CapturedRun check = Python(R"(
import json, sys
p = json.load(open(sys.argv[1], encoding='utf-8'))
assert p['path'] == 'lp.wav' and p['sample_rate'] == 44100 and p['outcome'] == 'tracks', p
assert p['shortest_gap'] == 110250 and p['shortest_gap_seconds'] == 2.5, p
assert len(p['silences']) == 6 and p['silences'][0]['begin'] == 0, p['silences']
assert [c['begin'] for c in p['cues']] == [int(s) for s in sys.argv[2].split(',') if s], p['cues']
assert [c['label'] for c in p['cues']] == ['Track 1', 'Track 2', 'Track 3', 'Track 4'], p['cues']
assert all(c['length'] == 0 and c['type'] == 'rgn' for c in p['cues']), p['cues']
)",
                                     {folder.File("proposal.json"), starts});
    EXPECT_EQ(check.exitCode, 0) << check.err;
}

TEST_F(CliE2e, AtSilenceFailsForAFileWithoutTracksAndSaysWhy)
{
    const std::string lp = Make("lp.wav", Recording().Wav);
    // Two channels of 16 bits make 4 bytes a frame, so this is 4 * 44100 * 5 = 882000 zero bytes.
    const std::string fiveSecondsOfZeros(4 * kRate * 5, '\0');
    const std::string silent = Make("silent.wav", WavFileOf({"16-bit stereo", 1, 16, 2, kRate}, fiveSecondsOfZeros));
    const std::string before = ReadFileBytes(silent);
    // One failing file sets the exit status to 1 but doesn't stop the run: lp.wav, named after it,
    // still gets its four cues. With two files the JSON is a list, while a single file gives one
    // object.
    const CapturedRun run = Cli({"generate", "--at-silence", "--json", "silent.wav", "lp.wav"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("marksmith-cli: silent.wav: error: the file is silent throughout (below -50 dBFS); no cue "
                           "was placed\n"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(ReadFileBytes(silent), before);
    EXPECT_EQ(CuesInFile(lp).size(), 4u);
    Make("notes.wav", "these are notes, not samples");
    const CapturedRun unusable = Cli({"generate", "--at-silence", "missing.wav", "notes.wav"});
    EXPECT_EQ(unusable.exitCode, 1);
    EXPECT_EQ(unusable.err, "marksmith-cli: missing.wav: error: Can't open WAV file 'missing.wav' for reading (No "
                            "such file or directory).\n"
                            "marksmith-cli: notes.wav: error: Can't find the silences in 'notes.wav': invalid WAV "
                            "file header.\n");
    Make("both.json", run.out);
    const CapturedRun check = Python(R"(
import json, sys
files = json.load(open(sys.argv[1], encoding='utf-8'))
assert [f['outcome'] for f in files] == ['all_silent', 'tracks'], files
assert files[0]['cues'] == [] and files[0]['shortest_gap'] is None, files[0]
)",
                                     {folder.File("both.json")});
    EXPECT_EQ(check.exitCode, 0) << check.err;
}

TEST_F(CliE2e, AtSilenceRefusesOptionsThatDoNotFit)
{
    const std::string path = Make("lp.wav", Recording().Wav);
    const std::string before = ReadFileBytes(path);
    // The cases are a threshold above 0 dB and one that isn't a number, a negative length, a cue
    // position that isn't accepted, and options that don't go together: --every with --at-silence,
    // and --json or --threshold without it.
    const std::vector<std::vector<std::string>> bad{
        {"generate", "--at-silence", "--threshold", "10dB", "lp.wav"},
        {"generate", "--at-silence", "--threshold", "loud", "lp.wav"},
        {"generate", "--at-silence", "--min-silence", "-1s", "lp.wav"},
        {"generate", "--at-silence", "--cue-at", "end", "lp.wav"},
        {"generate", "--at-silence", "--every", "3s", "lp.wav"},
        {"generate", "--every", "3s", "--json", "lp.wav"},
        {"generate", "--threshold", "-40dB", "lp.wav"},
    };
    for (const auto& arguments : bad) {
        const CapturedRun run = Cli(arguments);
        // Status 2 marks a refused command line, as opposed to 1 for a file that failed. The
        // shortest list has four entries, so arguments[3] exists.
        EXPECT_EQ(run.exitCode, 2) << arguments[2] << " " << arguments[3] << ": " << run.err;
        EXPECT_NE(run.err.find("Usage"), std::string::npos) << run.err;
    }
    EXPECT_EQ(ReadFileBytes(path), before);
    EXPECT_NE(Cli({"generate", "--help"}).out.find("generate --at-silence"), std::string::npos);
}

}  // namespace
}  // namespace ms::test
