// The tool as someone who has not read its manual meets it: help and version where other tools
// have them, a hint for a mistyped command, the same words for the same failure in every command,
// and a table that stays a table whatever the labels hold.
#include <gtest/gtest.h>

#include <filesystem>

#include "captured_run.h"
#include "cli_fixture.h"
#include "riff/rollback_journal.h"
#include "wav_builder.h"

namespace ms::test {
namespace {

namespace fs = std::filesystem;

// The help test below runs each of these with --help, so a name added here needs an example of its
// own in its help.
const std::vector<std::string> kCommands{"list", "export", "import", "clear", "shift", "generate", "sort", "split"};

// Counts matches that overlap too, because the search resumes one character after the start of the
// last match: "aa" occurs twice in "aaa".
size_t Occurrences(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

TEST_F(CliE2e, AMistypedCommandIsNamedWithTheNearestCommand)
{
    struct Case {
        const char* typed;
        const char* meant;  // nullptr: nothing is close enough to suggest
    };
    // The near misses differ in kind: a letter left out, two letters swapped, a beginning only,
    // and the wrong case. "SORT" is refused although it is spelled right, so command names are
    // case-sensitive while the search for a suggestion is not.
    for (const Case c : {Case{"lst", "list"}, Case{"exprot", "export"}, Case{"gen", "generate"}, Case{"SORT", "sort"},
                         Case{"xyzzy", nullptr}}) {
        const std::string path = Make("take.wav", TakeWithThreeCues());
        const CapturedRun run = Cli({c.typed, "take.wav"});
        EXPECT_EQ(run.exitCode, 2) << c.typed;
        EXPECT_NE(run.err.find(std::string("'") + c.typed + "' is not a command"), std::string::npos) << run.err;
        // With nothing to suggest, the text looked for shrinks to the part every hint shares, so a
        // suggestion of any command at all would be found.
        const std::string hint = c.meant ? std::string("did you mean '") + c.meant + "'?" : "did you mean";
        // One comparison serves both kinds of row: the hint must be there when `meant` is set and
        // absent when it is null.
        EXPECT_EQ(run.err.find(hint) != std::string::npos, c.meant != nullptr) << run.err;
        // The general complaint about a missing subcommand must not appear beside the message that
        // names the mistyped word.
        EXPECT_EQ(run.err.find("A subcommand is required"), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "") << c.typed;
    }
}

TEST_F(CliE2e, HelpAndVersionAnswerWhereOtherToolsHaveThem)
{
    struct Case {
        std::vector<std::string> arguments;
        int exitCode;
        const char* printed;  // on standard output
    };
    const std::vector<Case> cases{
        {{"help"}, 0, "Write the cues of a list file or another WAV file into each WAV file"},
        {{"--help"}, 0, "Write the cues of a list file or another WAV file into each WAV file"},
        {{"help", "export"}, 0, "--to"},
        {{"help", "split"}, 0, "-o,--out"},
        {{"-V"}, 0, "marksmith-cli 1."},
        {{"--version"}, 0, "marksmith-cli 1."},
        {{"help", "lst"}, 2, ""},
    };
    for (const Case& c : cases) {
        const CapturedRun run = Cli(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments.back() << ": " << run.err;
        EXPECT_NE(run.out.find(c.printed), std::string::npos) << c.arguments.back() << ": " << run.out;
    }
    // The table above looks at standard output, while the hint for a mistyped help topic goes to
    // standard error, so it gets a check of its own.
    EXPECT_NE(Cli({"help", "lst"}).err.find("did you mean 'list'?"), std::string::npos);
    // Equal output, not just a shared phrase, is asked of the two spellings, so neither can gain
    // or lose text alone.
    EXPECT_EQ(Cli({"help"}).out, Cli({"--help"}).out);
    EXPECT_EQ(Cli({"help", "shift"}).out, Cli({"shift", "--help"}).out);
}

TEST_F(CliE2e, EveryCommandsHelpEndsWithAnExampleOfIt)
{
    for (const std::string& command : kCommands) {
        const CapturedRun run = Cli({command, "--help"});
        EXPECT_EQ(run.exitCode, 0) << command;
        // The text must follow the heading directly, so the first example has to be one of this
        // command. The space at the end asks for arguments after the name and keeps a longer word
        // from matching.
        EXPECT_NE(run.out.find("Examples:\n  marksmith-cli " + command + " "), std::string::npos) << run.out;
    }
}

TEST_F(CliE2e, ListFormatOptionsTakeTheirNamesOnly)
{
    Make("take.wav", TakeWithThreeCues());
    // Handed to each run below as standard input, though just the import rows ask for it with
    // `--from -`.
    const std::string labels = "1.000000\t1.000000\tOne\n";
    struct Case {
        std::vector<std::string> arguments;
        int exitCode;
    };
    // A format can't be given as a number, be it 0 or 4, but its name is taken in any letter case:
    // "CUE" and "Labels" pass.
    for (const Case& c : {Case{{"export", "--to", "4", "-o", "-"}, 2}, Case{{"export", "--to", "0", "-o", "-"}, 2},
                          Case{{"export", "--to", "CUE", "-o", "-"}, 0}, Case{{"export", "--to", "Chapters", "-o", "-"}, 0},
                          Case{{"import", "--from", "-", "--as", "4", "--dry-run"}, 2},
                          Case{{"import", "--from", "-", "--as", "Labels", "--dry-run"}, 0}}) {
        std::vector<std::string> arguments = c.arguments;
        arguments.push_back("take.wav");
        const CapturedRun run = Cli(arguments, labels);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments[2] << " " << c.arguments[3] << ": " << run.err;
    }
    // Help must show the plain names in braces. An arrow would mean that it also prints the value
    // each name is mapped to.
    for (const auto& [command, option] : {std::pair{"export", "--to"}, {"import", "--as"}}) {
        const std::string help = Cli({command, "--help"}).out;
        EXPECT_NE(help.find("{chapters,clt,csv,cue,json,labels}"), std::string::npos) << help;
        EXPECT_EQ(help.find("->"), std::string::npos) << option << ": " << help;
    }
}

TEST_F(CliE2e, OutIsTheOutputOptionOfEveryCommandThatMakesFiles)
{
    Make("take.wav", TakeWithThreeCues());
    fs::create_directory(folder.File("pieces"));
    for (const char* out : {"-o", "--out"}) {
        const CapturedRun split = Cli({"split", out, "pieces", "take.wav"});
        EXPECT_EQ(split.exitCode, 0) << out << ": " << split.err;
        EXPECT_FALSE(fs::is_empty(folder.File("pieces"))) << out;
        // The folder is emptied between the two spellings; otherwise the pieces made with `-o`
        // would let the check for `--out` pass even if it wrote nothing.
        fs::remove_all(folder.File("pieces"));
        fs::create_directory(folder.File("pieces"));
        const CapturedRun exported = Cli({"export", "--to", "json", out, "-", "take.wav"});
        EXPECT_EQ(exported.exitCode, 0) << out << ": " << exported.err;
        EXPECT_NE(exported.out.find("\"cues\""), std::string::npos) << out;
    }
}

TEST_F(CliE2e, AMissingFileIsNamedWithTheSameReasonByEveryCommand)
{
    // The list file does exist, so the WAV file is the one thing missing when `import` runs.
    Make("list.labels.txt", "1.000000\t1.000000\tOne\n");
    fs::create_directory(folder.File("pieces"));
    // `generate` stands here twice because its cues can come from a fixed step or from silence in
    // the audio, and both ways must report the missing file alike.
    const std::vector<std::vector<std::string>> cases{
        {"list"},  {"export", "--to", "json"},  {"import", "--from", "list.labels.txt"}, {"clear"},
        {"shift", "--by", "1s"}, {"generate", "--every", "1s"}, {"generate", "--at-silence"}, {"sort"},
        {"split", "-o", "pieces"}};
    // Taken by value, since the file name is appended to the arguments inside the loop.
    for (std::vector<std::string> arguments : cases) {
        const std::string shown = arguments[0];
        arguments.push_back("missing.wav");
        const CapturedRun run = Cli(arguments);
        EXPECT_EQ(run.exitCode, 1) << shown << ": " << run.err;
        // The whole of standard error is compared, so a second message about the same file, or a
        // reason worded differently by one command, fails.
        EXPECT_EQ(run.err, "marksmith-cli: missing.wav: error: Can't open WAV file 'missing.wav' for reading (No "
                           "such file or directory).\n")
            << shown;
    }
}

TEST_F(CliE2e, ASettingsFileNamedOnTheCommandLineMustBeReadable)
{
    const std::string path = Make("take.wav", TakeWithThreeCues());
    // A folder with a settings file's name exists but can't be read as a file, which is a
    // different failure from a path that leads nowhere.
    fs::create_directory(folder.File("folder.ini"));
    struct Case {
        const char* settings;
        const char* reason;
    };
    for (const Case c : {Case{"nonexistent/x.ini", "No such file or directory"}, Case{"folder.ini", "directory"}}) {
        // The tool is started directly here, with `env -C` to enter the test folder first, so the
        // relative settings paths are looked up there and the message can quote them just as they
        // were typed.
        const CapturedRun run = RunCaptured({"env", "-C", folder.path(), MARKSMITH_BINARY_DIR "/marksmith-cli",
                                             "--settings", c.settings, "list", "take.wav"},
                                            folder.path());
        EXPECT_EQ(run.exitCode, 2) << c.settings << ": " << run.err;
        EXPECT_NE(run.err.find(std::string("'") + c.settings + "'"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "") << c.settings;
    }
}

TEST_F(CliE2e, TheTableEscapesEveryControlByteSoRowsStayRows)
{
    struct Case {
        std::string label;
        std::string shown;
    };
    const std::vector<Case> cases{{"tab\there", "tab\\there"},
                                  {"two\nlines\r", "two\\nlines\\r"},
                                  {"\x1b[31mred", "\\x1b[31mred"},
                                  {"back\\slash", "back\\\\slash"},
                                  {"bell\x07 del\x7f", "bell\\x07 del\\x7f"},
                                  {"csi \xc2\x9b" "2J", "csi \\u009b2J"},
                                  {"Verse \xc3\xbc", "Verse \xc3\xbc"}};
    std::string list;
    std::vector<CuePointSpec> points;
    for (uint32_t i = 0; i < cases.size(); ++i) {
        // The cues stand 1000 frames apart, at 1000, 2000 and so on, so no two share a time.
        points.push_back({i + 1, 1000 * (i + 1), i + 1});
        list += LablChunk(i + 1, cases[i].label);
    }
    Make("take.wav", WavBuilder().Fmt().Data(SampleBytes(4 * 44100)).Add(CueChunk(points)).Add(ListChunk("adtl", list)).Build());
    const CapturedRun run = Cli({"list", "take.wav"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // One line for each cue and one for the table's heading: a line break let through from a label
    // would raise the count.
    EXPECT_EQ(Occurrences(run.out, "\n"), cases.size() + 1) << run.out;
    // The cast matters where char is signed: the bytes of a UTF-8 letter would be negative there
    // and fail the comparison. Byte 7F passes this test, so its escape is proved by the search on
    // the next line.
    for (const char c : run.out) EXPECT_TRUE(c == '\n' || static_cast<unsigned char>(c) >= 0x20) << int(c);
    for (const Case& c : cases) EXPECT_NE(run.out.find(c.shown), std::string::npos) << c.shown << "\n" << run.out;
}

TEST_F(CliE2e, ListReportsAJournalThatCannotBeUndoneOnce)
{
    const std::string path = Make("take.wav", TakeWithThreeCues());
    // With these bytes there is nothing to undo the file from, so `list` has to fail instead of
    // showing cues that may be half written.
    WriteFileBytes(JournalPathFor(path), "not a journal");
    const CapturedRun run = Cli({"list", "take.wav"});
    EXPECT_EQ(run.exitCode, 1) << run.err;
    // The name is built from the relative path because that is how the file was given to the tool.
    // Counting it catches a second report of the same journal.
    EXPECT_EQ(Occurrences(run.err, JournalPathFor("take.wav")), 1u) << run.err;
}

}  // namespace
}  // namespace ms::test
