// Option values as people write them: times with their unit, enumerated words in any case, and
// every value checked before any file is touched.
#include <gtest/gtest.h>

#include <filesystem>

#include "cli_fixture.h"
#include "cue_expectations.h"

namespace ms::test {
namespace {

namespace fs = std::filesystem;

// Counts overlapping matches too, as the search resumes one character after each hit: "aa" occurs
// twice in "aaa".
size_t Occurrences(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// Each command gets two files, and its complaint must appear exactly once. A value checked inside
// the loop over the files could be reported twice, or only after the first file had been written.
TEST_F(CliE2e, ABadOptionValueIsAUsageErrorNamedOnceAndNoFileIsTouched)
{
    struct Case {
        std::vector<std::string> arguments;
        const char* named;
    };
    // The text with 300s, 300ms and 300f is a fixed example, the same for 4410 as for 300. Zero is
    // refused for --every, which needs a distance above 0, while --first and --gap are refused
    // only below 0. "1:75" has the form of a clock time, but 75 is no count of seconds within a
    // minute.
    const std::vector<Case> cases{
        {{"generate", "--every", "300"}, "give a unit: 300s, 300ms or 300f"},
        {{"generate", "--count", "2", "--first", "10"}, "give a unit: 300s, 300ms or 300f"},
        {{"shift", "--by", "4410"}, "give a unit: 300s, 300ms or 300f"},
        {{"generate", "--at-silence", "--pre-roll", "1"}, "give a unit: 300s, 300ms or 300f"},
        {{"export", "--to", "cue", "--gap", "abc"}, "not a time"},
        {{"export", "--to", "cue", "--offset", "2"}, "give a unit: 300s, 300ms or 300f"},
        {{"export", "--to", "cue", "--gap", "-2s"}, "not below 0"},
        {{"generate", "--every", "0s"}, "above 0"},
        {{"generate", "--every", "1:75"}, "not a time"},
        {{"generate", "--count", "0"}, "--count"},
        {{"generate", "--every", "1s", "--first", "-1s"}, "not below 0"},
        {{"generate", "--every", "1s", "--start", "abc"}, "--start"},
        {{"generate", "--every", "1s", "--type", "Loud"}, "not a cue type"},
    };
    for (const Case& c : cases) {
        const std::string one = Make("one.wav", TakeWithThreeCues());
        const std::string two = Make("two.wav", TakeWithThreeCues());
        // Both files are built from the same take, so this one copy serves to check them both.
        const std::string before = ReadFileBytes(one);
        std::vector<std::string> arguments = c.arguments;
        arguments.insert(arguments.end(), {"one.wav", "two.wav"});
        const CapturedRun run = Cli(arguments);
        // Reads three arguments without a check, so every case needs at least that many.
        const std::string shown = c.arguments[0] + " " + c.arguments[1] + " " + c.arguments[2];
        EXPECT_EQ(run.exitCode, 2) << shown << ": " << run.err;
        EXPECT_EQ(Occurrences(run.err, c.named), 1u) << shown << ": " << run.err;
        // A complaint about the value itself has no reason to name a file; a file name here would
        // mean that work on the files had begun.
        EXPECT_EQ(run.err.find("one.wav"), std::string::npos) << shown << ": " << run.err;
        EXPECT_EQ(ReadFileBytes(one), before) << shown;
        EXPECT_EQ(ReadFileBytes(two), before) << shown;
        // Matters for the export cases: a cue sheet would appear beside the WAV without changing
        // the WAV's bytes.
        EXPECT_FALSE(fs::exists(folder.File("one.cue"))) << shown;
    }
}

TEST_F(CliE2e, EveryTimeOptionTakesSecondsMillisecondsFramesAndClockTimes)
{
    struct Case {
        const char* every;
        const char* first;
        int32_t firstFrame;
        int32_t distance;
    };
    // Worked at 44100 frames a second: 4s, 4000ms, 0:04 and 176400f are all 176400 frames,
    // 00:00:03.000 is 132300, half a second is 22050 and 250ms is 11025. The two options of one
    // run may use different notations.
    for (const Case c : {Case{"4s", "0s", 0, 176400}, Case{"4000ms", "1000f", 1000, 176400},
                         Case{"0:04", "0:00:00.5", 22050, 176400}, Case{"176400f", "250ms", 11025, 176400},
                         Case{"00:00:03.000", "0.5s", 22050, 132300}}) {
        const std::string path = Make("take.wav", PlainTake());
        // Two cues are the fewest that show both the first position and the distance.
        const CapturedRun run = Cli({"generate", "--every", c.every, "--first", c.first, "--count", "2", "take.wav"});
        ASSERT_EQ(run.exitCode, 0) << c.every << " " << c.first << ": " << run.err;
        const std::vector<CUEARRAY> cues = CuesInFile(path);
        ASSERT_EQ(cues.size(), 2u) << c.every;
        EXPECT_EQ(cues[0].Begin, c.firstFrame) << c.first;
        EXPECT_EQ(cues[1].Begin - cues[0].Begin, c.distance) << c.every;
    }
}

// Cue sheet times are minutes, seconds and CD frames, 75 to the second. With the 2s offset the
// first cue's 1.7 frames round to 2, giving 00:02:02; the gap of 1500ms is 1 s and 37.5 frames,
// rounded up to 00:01:38.
TEST_F(CliE2e, TheCueSheetOffsetAndGapGivenOnTheCommandLineAreWritten)
{
    Make("take.wav", TakeWithThreeCues());
    const CapturedRun run = Cli({"export", "--to", "cue", "--offset", "2s", "--gap", "1500ms", "-o", "-", "take.wav"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The take's first cue sits at frame 1000: 1.7 CD frames.
    EXPECT_NE(run.out.find("INDEX 01 00:02:02"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("PREGAP 00:01:38"), std::string::npos) << run.out;
    // This is where the first cue would stand if the offset were ignored.
    EXPECT_EQ(run.out.find("INDEX 01 00:00:02"), std::string::npos) << run.out;
}

TEST_F(CliE2e, EnumeratedValuesIgnoreCase)
{
    const std::string path = Make("take.wav", PlainTake());
    // The list mixes the word in three spellings with the stored code itself; all four must end up
    // as "trak".
    for (const char* type : {"track", "TRACK", "Track", "trak"}) {
        const CapturedRun run = Cli({"generate", "--every", "4s", "--type", type, "take.wav"});
        ASSERT_EQ(run.exitCode, 0) << type << ": " << run.err;
        EXPECT_EQ(CuesInFile(path).front().Type, "trak") << type;
    }
    EXPECT_EQ(Cli({"export", "--to", "CUE", "take.wav"}).exitCode, 0);
    // The format was given as CUE, but the file's extension is still lower case.
    EXPECT_TRUE(fs::exists(folder.File("take.cue")));
}

// The words the table shows and the codes JSON and CSV write are one vocabulary: either, in any
// case, is stored as the type's code; a code of another program is kept as it is.
TEST_F(CliE2e, ImportedTypeWordsAreStoredAsTheirCodes)
{
    // The begins rise from 0 to 50, so the types read back line up with the expected list. "Basic"
    // and "rgn" both end as rgn, and the unknown "abcd" passes through unchanged.
    const std::string json = R"({"sample_rate":44100,"cues":[
{"begin":0,"type":"Track"},{"begin":10,"type":"index"},{"begin":20,"type":"BEAT"},
{"begin":30,"type":"rgn"},{"begin":40,"type":"Basic"},{"begin":50,"type":"abcd"}]})";
    const std::string csv = "begin,type\r\n0,Track\r\n10,index\r\n20,BEAT\r\n30,rgn\r\n40,Basic\r\n50,abcd\r\n";
    for (const auto& [name, bytes] : {std::pair{"types.json", json}, std::pair{"types.csv", csv}}) {
        const std::string path = Make("take.wav", PlainTake());
        Make(name, bytes);
        const CapturedRun run = Cli({"import", "--from", name, "take.wav"});
        ASSERT_EQ(run.exitCode, 0) << name << ": " << run.err;
        std::vector<std::string> types;
        for (const CUEARRAY& cue : CuesInFile(path)) types.push_back(cue.Type.str());
        EXPECT_EQ(types, (std::vector<std::string>{"trak", "indx", "beat", "rgn", "rgn", "abcd"})) << name;
    }
}

}  // namespace
}  // namespace ms::test
