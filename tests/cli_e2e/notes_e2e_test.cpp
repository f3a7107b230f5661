// marksmith-cli says on standard error what the window notes (a file cut short, a field cut to
// length, the size of the sample data set right), and refuses cues past the end of the audio
// unless asked to write them.
#include <gtest/gtest.h>

#include "cli_fixture.h"
#include "note_fixtures.h"
#include "wav_builder.h"

namespace ms::test {
namespace {

// Runs the tool on damaged or unusual input and on cues that lie past the audio, and compares its
// messages, exit status and the resulting file. Both tests walk a table of cases and build their
// WAV files afresh for each one, since commands such as import change them in place. A note goes
// with a successful run, whereas cues past the end stop the write until --allow-past-end is given.
// The arguments in this table are complete; those of the second table lack the WAV file's name,
// which its test appends.
struct CliNoteCase {
    const char* what;
    std::vector<std::string> arguments;
    std::string input;  // standard input
    std::string note;   // one line of standard error
};

TEST_F(CliE2e, TheToolPrintsEveryNoteTheWindowGives)
{
    // The same short file gives two different notes: listing only reports that 175400 bytes are
    // used, while importing writes the file and so also sets the stored chunk size.
    const std::vector<CliNoteCase> cases{
        {"list of a file cut inside its list", {"list", "cut.wav"}, "",
         "marksmith-cli: cut.wav: note: The WAV file ends 6 bytes before the end of its 'LIST' chunk: the labels, "
         "notes and lengths stored in the missing part could not be read.\n"},
        {"list of a file cut inside its samples", {"list", "short.wav"}, "",
         "marksmith-cli: short.wav: note: WAV file 'short.wav' ends 1000 bytes before the end of its 'data' chunk: "
         "only the 175400 bytes of sample data it holds are used.\n"},
        {"import into a file cut inside its samples", {"import", "--from", "list.clt", "short.wav"}, "",
         "marksmith-cli: short.wav: note: The size of the 'data' chunk of WAV file 'short.wav' has been set to the "
         "175400 bytes of sample data the file holds.\n"},
        {"import of a list with a field too long", {"import", "--from", "label64k.clt", "take.wav"}, "",
         "marksmith-cli: take.wav: note: Line 6 of Cue List file 'label64k.clt' is longer than 65536 characters and "
         "has been cut to that length.\n"},
    };
    for (const CliNoteCase& c : cases) {
        SCOPED_TRACE(c.what);
        // All five inputs are made again for each case, whichever of them it names; otherwise an
        // import would leave its changes to a later case.
        Make("cut.wav", WavWithCutList());
        Make("short.wav", WavCutInsideItsSamples());
        Make("take.wav", PlainTake());
        Make("list.clt", CueListFileWithCueAt(1000));
        Make("label64k.clt", CueListFileWithLongLabel());
        const CapturedRun run = Cli(c.arguments, c.input);
        // A note is no failure: the status stays 0 although standard error is not empty.
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_NE(run.err.find(c.note), std::string::npos) << run.err;
    }
}

// One case serves two runs with the same input, first without and then with --allow-past-end.
struct PastEndCase {
    const char* what;
    std::vector<std::string> arguments;
    std::string input;
    std::string refusal;  // what standard error says without --allow-past-end
    std::vector<int32_t> begins;  // the file's cues after a write with --allow-past-end
};

TEST_F(CliE2e, CuesPastTheEndOfTheAudioAreWrittenOnlyWhenAllowed)
{
    // The take has 441000 frames at 44100 Hz, 10 s, and one cue in each case begins after that.
    // 3700 s is frame 163170000. A shift of 4 s adds 176400 frames, so the cue at 300000 moves to
    // 476400, or 10.803 s. Cues every 4 s reach 12 s, frame 529200, with the fourth. Import and
    // generate replace the take's three cues, so these do not appear among the expected begins.
    const std::vector<PastEndCase> cases{
        {"import of a cue at 3,700 s into a 10 s file", {"import", "--from", "-", "--as", "labels"},
         "3700\t3700\tLate\n",
         "Cue 1 ('Late') begins at 3700.000 s, after the end of the audio at 10.000 s; the Cue List was not "
         "written to 'take.wav'.",
         {163170000}},
        {"a shift that pushes the last cue past the end", {"shift", "--by", "4s"}, "",
         "Cue 3 ('Bridge') begins at 10.803 s, after the end of the audio at 10.000 s; the Cue List was not "
         "written to 'take.wav'.",
         {1000 + 176400, 44100 + 176400, 300000 + 176400}},
        {"cues generated past the end", {"generate", "--every", "4s", "--count", "4"}, "",
         "Cue 4 ('Autocue 4') begins at 12.000 s, after the end of the audio at 10.000 s; the Cue List was not "
         "written to 'take.wav'.",
         {0, 176400, 352800, 529200}},
    };
    for (const PastEndCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = Make("take.wav", TakeWithThreeCues());
        const std::string before = ReadFileBytes(path);
        std::vector<std::string> arguments = c.arguments;
        arguments.push_back("take.wav");
        const CapturedRun refused = Cli(arguments, c.input);
        EXPECT_EQ(refused.exitCode, 1) << refused.err;
        EXPECT_NE(refused.err.find(c.refusal), std::string::npos) << refused.err;
        // The refusal comes before any write: not even the cues that would fit are stored, and the
        // second run starts from the same bytes.
        EXPECT_EQ(ReadFileBytes(path), before);

        // The file name is the last argument, so the option goes in just before it.
        arguments.insert(arguments.end() - 1, "--allow-past-end");
        const CapturedRun allowed = Cli(arguments, c.input);
        EXPECT_EQ(allowed.exitCode, 0) << allowed.err;
        std::vector<int32_t> begins;
        for (const CUEARRAY& cue : CuesInFile(path)) begins.push_back(cue.Begin);
        EXPECT_EQ(begins, c.begins);
        // Permission does not silence the tool: it still tells of cues past the end.
        EXPECT_NE(allowed.err.find("past the end of the audio of 'take.wav'."), std::string::npos) << allowed.err;
    }
}

}  // namespace
}  // namespace ms::test
