// marksmith-cli writes no file it was not asked to change: an export replaces an existing file
// only with --force and a WAV file never; a run that would write one path twice writes nothing.
#include <gtest/gtest.h>

#include <filesystem>

#include "cli_fixture.h"
#include "wav_builder.h"

namespace ms::test {
namespace {

namespace fs = std::filesystem;

// Compares files before and after runs that could overwrite something, to show which are replaced
// and which are left byte for byte. The export cases set up one folder with WAV files, a link and
// old lists, run one command and look at a single target. The cases of a path written twice expect
// a refusal before any output is made, even when the inputs are spelled differently. Standard
// output is exempt from that rule, since later output follows earlier output there and does not
// replace it. Both tables are set up anew for each case, because a successful run changes the
// folder.
struct OverwriteCase {
    const char* what;
    std::vector<std::string> arguments;
    const char* target;  // the file the export would write
    int exitCode;
    bool replaced;
    const char* message;  // a part of what standard error says, empty when nothing is said
};

// Cases with and without --force stand side by side: the option turns status 1 into 0 for a list
// but changes nothing for a WAV file. For the link, the target is g2.wav, the file a write through
// the link would reach; the name ending in .json does not help, as the contents decide. With a
// folder after -o, the name is formed from the input, so out/g1.clt is the one that collides.
std::vector<OverwriteCase> OverwriteCases()
{
    return {
        {"-o names another WAV file", {"export", "--to", "labels", "-o", "g2.wav", "g1.wav"}, "g2.wav", 1, false,
         "'g2.wav' holds RIFF/WAVE audio"},
        {"-o names another WAV file, with --force", {"export", "--to", "labels", "--force", "-o", "g2.wav", "g1.wav"},
         "g2.wav", 1, false, "'g2.wav' holds RIFF/WAVE audio"},
        {"-o names a link to a WAV file, with --force",
         {"export", "--to", "json", "--force", "-o", "wav-link.json", "g1.wav"}, "g2.wav", 1, false,
         "'wav-link.json' holds RIFF/WAVE audio"},
        {"-o names an existing list", {"export", "--to", "json", "-o", "old.json", "g1.wav"}, "old.json", 1, false,
         "'old.json' already exists"},
        {"-o names an existing list, with --force", {"export", "--to", "json", "--force", "-o", "old.json", "g1.wav"},
         "old.json", 0, true, ""},
        {"beside the WAV file, where the list exists", {"export", "--to", "csv", "g1.wav"}, "g1.csv", 1, false,
         "'g1.csv' already exists"},
        {"beside the WAV file, with --force", {"export", "--to", "csv", "--force", "g1.wav"}, "g1.csv", 0, true, ""},
        {"into a folder that holds the name", {"export", "--to", "clt", "-o", "out", "g1.wav"}, "out/g1.clt", 1, false,
         "'out/g1.clt' already exists"},
        {"a new file", {"export", "--to", "labels", "-o", "new.txt", "g1.wav"}, "new.txt", 0, true, ""},
    };
}

TEST_F(CliE2e, AnExportReplacesAListOnlyWithForceAndAWavFileNever)
{
    for (const OverwriteCase& c : OverwriteCases()) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder.File("out"));
        // The link has to go first, because create_symlink throws when the name is already taken.
        fs::remove(folder.File("wav-link.json"));
        Make("g1.wav", TakeWithThreeCues());
        Make("g2.wav", PlainTake());
        fs::create_directory(folder.File("out"));
        // A relative link target is resolved from the link's own folder, so this reaches the
        // g2.wav made above.
        fs::create_symlink("g2.wav", folder.File("wav-link.json"));
        for (const char* old : {"old.json", "g1.csv", "out/g1.clt", "new.txt"}) Make(old, "kept");
        // new.txt was made with the other old files just above and is removed again, so that its
        // case begins without the file.
        fs::remove(folder.File("new.txt"));
        const std::string before = ReadFileBytes(folder.File(c.target));

        const CapturedRun run = Cli(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        const std::string after = ReadFileBytes(folder.File(c.target));
        if (c.replaced) {
            EXPECT_NE(after, before);
            // Bridge is the label of the take's last cue: finding it shows that the new contents
            // are the exported list and not merely different bytes.
            EXPECT_NE(after.find("Bridge"), std::string::npos) << after;
        } else {
            EXPECT_EQ(after, before);
        }
        // An empty message is found in any text, so this check asks nothing of the cases that
        // succeed.
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
}

struct TwiceCase {
    const char* what;
    std::vector<std::string> arguments;
    std::vector<std::string> named;  // the path and the two inputs the message names
};

TEST_F(CliE2e, ARunThatWouldWriteOnePathTwiceWritesNothing)
{
    // Paths are compared by the file they lead to: c1/../c1/take.wav and ./c1/take.wav both count
    // as c1/take.wav, yet the message repeats each input as it was typed. Pieces of a split are
    // named after number and label, not after the input, so take.wav and album.wav collide through
    // their equal cues; the quotes in the label become underscores in the file name.
    const std::vector<TwiceCase> cases{
        {"export of two files of one name into a folder",
         {"export", "--to", "labels", "-o", "out", "c1/take.wav", "c2/take.wav"},
         {"'out/take.labels.txt'", "'c1/take.wav'", "'c2/take.wav'"}},
        {"export of one file named twice", {"export", "--to", "json", "c1/take.wav", "c1/../c1/take.wav"},
         {"'c1/take.json'", "'c1/take.wav'", "'c1/../c1/take.wav'"}},
        {"split of two files whose pieces share names", {"split", "--out", "out", "c1/take.wav", "c2/album.wav"},
         {"'out/01 Intro _quoted_, with comma.wav'", "'c1/take.wav'", "'c2/album.wav'"}},
        {"shift of one file named twice", {"shift", "--by", "1s", "c1/take.wav", "./c1/take.wav"},
         {"'c1/take.wav'", "'./c1/take.wav'"}},
    };
    for (const TwiceCase& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder.File("out"));
        fs::create_directories(folder.File("out"));
        fs::create_directories(folder.File("c1"));
        fs::create_directories(folder.File("c2"));
        const std::string take = TakeWithThreeCues();
        for (const char* wav : {"c1/take.wav", "c2/take.wav", "c2/album.wav"}) Make(wav, take);

        const CapturedRun run = Cli(c.arguments);
        // The clash is a usage error, status 2, whereas an export that meets an existing file ends
        // with 1.
        EXPECT_EQ(run.exitCode, 2) << run.err;
        EXPECT_NE(run.err.find("would be written twice"), std::string::npos) << run.err;
        for (const std::string& name : c.named) EXPECT_NE(run.err.find(name), std::string::npos) << name << run.err;
        // Not even the first of the two outputs may be there, so the clash must be found before
        // writing starts.
        EXPECT_TRUE(fs::is_empty(folder.File("out")));
        EXPECT_FALSE(fs::exists(folder.File("c1/take.json")));
        // The shift would write into its own input, so the WAV files are compared as well.
        for (const char* wav : {"c1/take.wav", "c2/take.wav", "c2/album.wav"})
            EXPECT_EQ(ReadFileBytes(folder.File(wav)), take) << wav;
    }
}

TEST_F(CliE2e, SeveralFilesMayAllGoToStandardOutput)
{
    Make("a.wav", TakeWithThreeCues());
    const CapturedRun run = Cli({"export", "--to", "labels", "-o", "-", "a.wav", "a.wav"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The same file exported twice must give the same text twice: the output has an even length
    // and its halves are equal.
    EXPECT_EQ(run.out.size() % 2, 0u);
    EXPECT_EQ(run.out.substr(0, run.out.size() / 2), run.out.substr(run.out.size() / 2));
}

}  // namespace
}  // namespace ms::test
