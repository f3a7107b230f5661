// `list` through the built tool: its JSON, JSON Lines and CSV read by Python's own parsers, a
// display format preset rendered as the window renders it, and exit statuses.
#include <gtest/gtest.h>

#include "cli_fixture.h"
#include "wav_builder.h"

namespace ms::test {
namespace {

// The cues of TakeWithThreeCues as a Python literal: begin, length, label, note, type.
constexpr const char* kExpectedCues = R"([
    [1000, 0, 'Intro "quoted", with comma', 'First note', 'rgn'],
    [44100, 22050, 'Verse \u00fc', '', 'rgn'],
    [300000, 0, 'Bridge', '', 'trak']])";

const std::string kCheckFileObject = std::string(R"(
import json, sys
def check(d, path):
    expected = )") + kExpectedCues + R"(
    got = [[c['begin'], c['length'], c['label'], c['note'], c['type']] for c in d['cues']]
    assert got == expected, got
    assert d['path'] == path and d['sample_rate'] == 44100 and d['frame_count'] == 441000, d
    assert [c['number'] for c in d['cues']] == [1, 2, 3]
    for c in d['cues']:
        assert abs(c['begin_seconds'] - c['begin'] / 44100) < 1e-9
        assert abs(c['length_seconds'] - c['length'] / 44100) < 1e-9
)";

TEST_F(CliE2e, ListJsonParsesInPythonAndHoldsEveryCue)
{
    Make("take.wav", TakeWithThreeCues());
    const CapturedRun run = Cli({"list", "--json", "take.wav"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    Make("out.json", run.out);
    // json.load takes the file as one document, so any stray text around the object would fail
    // here as well.
    const CapturedRun check = Python(kCheckFileObject + "check(json.load(open(sys.argv[1], encoding='utf-8')), 'take.wav')",
                                     {folder.File("out.json")});
    EXPECT_EQ(check.exitCode, 0) << check.err;
}

TEST_F(CliE2e, ListJsonOfSeveralFilesIsOneArrayAndJsonLinesOneObjectALine)
{
    // Both files hold the same bytes, so the path alone tells the two objects apart and shows that
    // they keep the order of the arguments.
    Make("a.wav", TakeWithThreeCues());
    Make("b.wav", TakeWithThreeCues());
    const CapturedRun array = Cli({"list", "--json", "a.wav", "b.wav"});
    const CapturedRun lines = Cli({"list", "--jsonl", "a.wav", "b.wav"});
    ASSERT_EQ(array.exitCode, 0) << array.err;
    ASSERT_EQ(lines.exitCode, 0) << lines.err;
    Make("array.json", array.out);
    Make("lines.jsonl", lines.out);
    // The array is parsed as a whole, the lines one by one: an object spread over several lines
    // would give more than two rows.
    const CapturedRun check = Python(kCheckFileObject + R"(
objects = json.load(open(sys.argv[1], encoding='utf-8'))
assert len(objects) == 2
check(objects[0], 'a.wav'); check(objects[1], 'b.wav')
rows = open(sys.argv[2], encoding='utf-8').read().splitlines()
assert len(rows) == 2, rows
check(json.loads(rows[0]), 'a.wav'); check(json.loads(rows[1]), 'b.wav')
)",
                                     {folder.File("array.json"), folder.File("lines.jsonl")});
    EXPECT_EQ(check.exitCode, 0) << check.err;
}

TEST_F(CliE2e, ListCsvReadsBackThroughPythonsCsvModule)
{
    Make("take.wav", TakeWithThreeCues());
    const CapturedRun run = Cli({"list", "--csv", "take.wav"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    Make("out.csv", run.out);
    // newline='' leaves line ends to the csv module, as it needs for quoted fields. DictReader
    // finds columns by the header row and yields strings, hence the int() calls. The first label
    // holds both quotes and a comma, so wrong quoting would shift or alter its fields. Seconds are
    // compared as text to fix their six decimals: 300000 / 44100 is written as 6.802721.
    const CapturedRun check = Python(std::string(R"(
import csv, sys
rows = list(csv.DictReader(open(sys.argv[1], newline='', encoding='utf-8')))
got = [[int(r['begin']), int(r['length']), r['label'], r['note'], r['type']] for r in rows]
assert got == )") + kExpectedCues + R"(, got
assert all(r['path'] == 'take.wav' and r['sample_rate'] == '44100' for r in rows)
assert [r['begin_seconds'] for r in rows] == ['0.022676', '1.000000', '6.802721'], rows
)",
                                     {folder.File("out.csv")});
    EXPECT_EQ(check.exitCode, 0) << check.err;
}

TEST_F(CliE2e, ListFormatRendersThePresetOfTheSettingsFile)
{
    Make("take.wav", TakeWithThreeCues());
    // Cues without length use FormatPoints and the others FormatRanges, so only the second line
    // has an end: 44100 + 22050 = 66150. Times come out as frame numbers under FormatTime=%p. With
    // header and summary off, the output can be compared whole.
    Make("marksmith.ini", "[DISPLAYFORMAT0]\r\nFormatName=Plain\r\nFormatPoints=%cue|%begin|%label\r\n"
                          "FormatRanges=%cue|%begin|%end|%label\r\nFormatTime=%p\r\nFormatHeaderEnabled=0\r\n"
                          "FormatSummaryEnabled=0\r\n");
    const CapturedRun run = Cli({"list", "--format", "Plain", "take.wav"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "1|1000|Intro \"quoted\", with comma\n2|44100|66150|Verse \xC3\xBC\n3|300000|Bridge\n");

    // An unknown preset name counts as a usage error, status 2, unlike the status 1 of a file that
    // fails.
    const CapturedRun unknown = Cli({"list", "--format", "Nope", "take.wav"});
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_NE(unknown.err.find("Nope"), std::string::npos) << unknown.err;
}

TEST_F(CliE2e, AFailingFileAmongGoodOnesIsNamedAndTheOthersAreStillListed)
{
    Make("a.wav", TakeWithThreeCues());
    Make("broken.wav", "RIFF\x04\x00\x00\x00WAVE");
    Make("c.wav", TakeWithThreeCues());
    // The two failing names stand between the good ones, so finding c.wav in the output proves
    // that the run went on after both failures. The status is still 1, and the errors stay apart
    // from the listing on standard error.
    const CapturedRun run = Cli({"list", "--jsonl", "a.wav", "broken.wav", "missing.wav", "c.wav"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("broken.wav"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("missing.wav"), std::string::npos) << run.err;
    EXPECT_NE(run.out.find("\"path\":\"a.wav\""), std::string::npos);
    EXPECT_NE(run.out.find("\"path\":\"c.wav\""), std::string::npos);
}

TEST_F(CliE2e, ATableIsTheDefault)
{
    Make("take.wav", TakeWithThreeCues());
    const CapturedRun run = Cli({"list", "take.wav"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The first line is compared exactly, so a change to a column's width or title shows here.
    EXPECT_EQ(run.out.substr(0, run.out.find('\n')), "#  Type   Begin     End       Length    Label                       Note");
    // The table shows words and clock times where JSON gives codes and frames: 'rgn' appears as
    // Basic, and 44100 frames with a length of 22050 run from 0:01.000 to 0:01.500.
    EXPECT_NE(run.out.find("2  Basic  0:01.000  0:01.500  0:00.500  Verse \xC3\xBC"), std::string::npos) << run.out;
}

}  // namespace
}  // namespace ms::test
