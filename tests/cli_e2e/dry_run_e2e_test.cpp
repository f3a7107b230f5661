// --dry-run of every command that writes: nothing written, and what it shows is what `list` shows
// once the same command has written (texts cut, empty labels named, the file's own cues kept).
#include <gtest/gtest.h>

#include <filesystem>

#include "cli_fixture.h"

namespace ms::test {
namespace {

namespace fs = std::filesystem;

// Takes its first argument by value, so the case's own list stays as it is and can be extended
// afresh for the two dry runs and the write.
std::vector<std::string> With(std::vector<std::string> arguments, const std::vector<std::string>& more)
{
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

// Both texts are longer than the 255 bytes a write keeps: 291 loses 36 bytes and the note of 400
// loses 145.
const std::string kLongLabel(291, 'L');
const std::string kLongNote(400, 'N');
// One import brings both cuts, because the first cue holds the long label and the long note
// together.
const std::string kLongTextsList = R"({"sample_rate":44100,"cues":[{"begin":1000,"label":")" + kLongLabel +
                                   R"(","note":")" + kLongNote + R"("},{"begin":2000,"label":""}]})";
// The second track starts at 00:02:00, in minutes, seconds and CD frames, so it is two seconds in.
const std::string kSheet = "FILE \"take.wav\" WAVE\n  TRACK 01 AUDIO\n    TITLE \"One\"\n    INDEX 01 00:00:00\n"
                           "  TRACK 02 AUDIO\n    TITLE \"\"\n    INDEX 01 00:02:00\n";
// The lengths follow from kLongLabel and kLongNote and must be changed with them. The text names
// Cue 1 with --append as well, as the list's cues are put before the file's own.
constexpr const char* kCutTexts = "the label of Cue 1 from 291 to 255 bytes, the note of Cue 1 from 400 to 255 bytes";

TEST_F(CliE2e, ADryRunShowsWhatListShowsAfterTheWriteAndWritesNothing)
{
    struct Case {
        std::vector<std::string> arguments;
        std::string input;
        const char* cutNote;  // what stderr says of cut texts, in the dry run and the write
    };
    const std::vector<Case> cases{
        {{"import", "--from", "-", "--as", "json"}, kLongTextsList, kCutTexts},
        {{"import", "--from", "-", "--as", "json", "--append"}, kLongTextsList, kCutTexts},
        {{"import", "--from", "sheet.cue"}, "", nullptr},
        {{"shift", "--by", "250ms"}, "", nullptr},
        {{"sort"}, "", nullptr},
        {{"generate", "--every", "3s", "--ranges"}, "", nullptr},
        {{"generate", "--count", "2", "--append"}, "", nullptr},
        {{"set-label", "1", kLongLabel}, "", "the label of Cue 1 from 291 to 255 bytes"},
        {{"set-note", "--at", "1s", "Breath"}, "", nullptr},
        {{"delete", "3"}, "", nullptr},
    };
    for (const Case& c : cases) {
        const std::string shown = c.arguments[0] + " " + (c.arguments.size() > 1 ? c.arguments.back() : "");
        // Made anew for each case, since the case before ended with a real write to this file.
        const std::string path = Make("take.wav", TakeWithThreeCues());
        Make("sheet.cue", kSheet);
        const std::string before = ReadFileBytes(path);
        // Both dry runs come before the write, one as `--dry-run` and one as `-n`. The second also
        // shows that the first left the file in a state to start from again.
        const CapturedRun dryJson = Cli(With(c.arguments, {"--dry-run", "--json", "take.wav"}), c.input);
        const CapturedRun dryTable = Cli(With(c.arguments, {"-n", "take.wav"}), c.input);
        ASSERT_EQ(dryJson.exitCode, 0) << shown << ": " << dryJson.err;
        ASSERT_EQ(dryTable.exitCode, 0) << shown << ": " << dryTable.err;
        // This has to be checked before the real write below, after which the bytes may rightly
        // differ.
        EXPECT_EQ(ReadFileBytes(path), before) << shown;

        const CapturedRun written = Cli(With(c.arguments, {"take.wav"}), c.input);
        ASSERT_EQ(written.exitCode, 0) << shown << ": " << written.err;
        // What the dry run printed is held against a listing of the written file, so a text cut, a
        // cue renamed or an order changed only in the write shows up as a difference.
        EXPECT_EQ(dryJson.out, Cli({"list", "--json", "take.wav"}).out) << shown;
        EXPECT_EQ(dryTable.out, Cli({"list", "take.wav"}).out) << shown;
        // The note on cut texts must come from the dry run as well as from the write, so that the
        // loss is known before it happens. Cases without a cut must not mention one in either.
        for (const CapturedRun* run : {&dryJson, &written}) {
            if (c.cutNote) EXPECT_NE(run->err.find(c.cutNote), std::string::npos) << shown << ": " << run->err;
            else EXPECT_EQ(run->err.find("Texts cut"), std::string::npos) << shown << ": " << run->err;
        }
    }
}

TEST_F(CliE2e, ClearAndExportDryRunsSayWhatTheyWouldWriteAndWriteNothing)
{
    const std::string path = Make("take.wav", TakeWithThreeCues());
    const std::string before = ReadFileBytes(path);
    const CapturedRun clear = Cli({"clear", "--dry-run", "take.wav"});
    ASSERT_EQ(clear.exitCode, 0) << clear.err;
    // The summary goes to standard error, which leaves standard output free for the data itself.
    EXPECT_NE(clear.err.find("Would delete 3 Cues from 'take.wav'"), std::string::npos) << clear.err;
    EXPECT_EQ(ReadFileBytes(path), before);

    // At least one element has to name std::pair, because the loop takes its element type from
    // there and the bare braces are converted to it.
    for (const auto& [format, written] : {std::pair{"cue", "take.cue"}, {"json", "take.json"},
                                          {"chapters", "take.chapters.txt"}}) {
        const CapturedRun dry = Cli({"export", "--to", format, "--dry-run", "take.wav"});
        ASSERT_EQ(dry.exitCode, 0) << format << ": " << dry.err;
        EXPECT_FALSE(fs::exists(folder.File(written))) << format;
        // A dry run prints the very text that `-o -` sends to standard output, and that run makes
        // no take file either.
        EXPECT_EQ(dry.out, Cli({"export", "--to", format, "-o", "-", "take.wav"}).out) << format;
        EXPECT_NE(dry.err.find("Would write 3 Cues to '" + std::string(written) + "'"), std::string::npos)
            << format << ": " << dry.err;
    }
    EXPECT_EQ(ReadFileBytes(path), before);
}

// Deleting the only cue removes the file's cue data, as clear does; the dry run shows the empty list.
TEST_F(CliE2e, ADryRunOfDeletingTheLastCueShowsNoCuesAndWritesNothing)
{
    const std::string path = Make("take.wav", PlainTake());
    // `generate` gives the plain take its single cue, so the bytes kept for comparison have to be
    // read after it.
    ASSERT_EQ(Cli({"generate", "--count", "1", "take.wav"}).exitCode, 0);
    const std::string before = ReadFileBytes(path);
    const CapturedRun dryTable = Cli({"delete", "-n", "1", "take.wav"});
    const CapturedRun dryJson = Cli({"delete", "-n", "--json", "1", "take.wav"});
    ASSERT_EQ(dryTable.exitCode, 0) << dryTable.err;
    ASSERT_EQ(dryJson.exitCode, 0) << dryJson.err;
    EXPECT_EQ(ReadFileBytes(path), before);
    // The real deletion comes last; the two listings after it are what both dry runs have to
    // match.
    ASSERT_EQ(Cli({"delete", "1", "take.wav"}).exitCode, 0);
    EXPECT_EQ(dryTable.out, Cli({"list", "take.wav"}).out);
    EXPECT_EQ(dryJson.out, Cli({"list", "--json", "take.wav"}).out);
}

}  // namespace
}  // namespace ms::test
