// What the person should know about a command that went through (a file cut short, a field cut to
// length, cues past the end of the audio) reaches the status line with the command's own status,
// never a message box that would hold up a batch run.

#include <gtest/gtest.h>

#include <functional>

#include "app/program.h"
#include "fake_ui.h"
#include "note_fixtures.h"
#include "riff/wav_cue_reader.h"
#include "temp_folder.h"
#include "wav_builder.h"

namespace ms {
namespace {

using namespace ms::test;

// The whole status line is kept, the command's own text and the note behind it, so a case fails if
// the note is missing, reworded or placed before the status.
struct NoteCase {
    const char* what;
    std::function<void(Program&, const TempFolder&)> run;
    std::string status;
};

// The bytes go to disk first because the command takes a path. The name given here is the one that
// turns up in the status text, so each case must expect the name it passed.
void Load(Program& program, const TempFolder& folder, const std::string& name, const std::string& bytes)
{
    WriteFileBytes(folder.File(name), bytes);
    program.cueListFile.LoadCueListFile(folder.File(name));
}

void Select(Program& program, const TempFolder& folder, const std::string& name, const std::string& bytes)
{
    WriteFileBytes(folder.File(name), bytes);
    program.audioFile.SelectAudioFile(folder.File(name));
}

// Every case ends with the command under test, since only the last status is compared; the Load
// and Select calls before it are preparation and report statuses of their own.
std::vector<NoteCase> NoteCases()
{
    return {
        {"a read of a file cut inside its list",
         [](Program& p, const TempFolder& f) {
             Select(p, f, "cut.wav", WavWithCutList());
             p.wavCues.ReadCueList(f.File("cut.wav"));
         },
         "2 Cues have been loaded from 'cut.wav'. The WAV file ends 6 bytes before the end of its 'LIST' chunk: the "
         "labels, notes and lengths stored in the missing part could not be read."},
        {"a write into a file cut inside its list",
         [](Program& p, const TempFolder& f) {
             // The list brings one cue and the readable part of the file holds two, which gives
             // the expected 3 = 1 new + 2 existing. The file's cues survive the write although
             // their labels could not all be read.
             Load(p, f, "list.clt", CueListFileWithCueAt(1000));
             Select(p, f, "cut.wav", WavWithCutList());
             p.wavCues.WriteCueList(f.File("cut.wav"));
         },
         "3 Cues (1 new + 2 existing) have been written to 'cut.wav'. The WAV file ends 6 bytes before the end of "
         "its 'LIST' chunk: the labels, notes and lengths stored in the missing part could not be read."},
        {"a load of a list with a field too long",
         [](Program& p, const TempFolder& f) { Load(p, f, "label64k.clt", CueListFileWithLongLabel()); },
         "2 Cues have been loaded from 'label64k.clt'. Line 6 of Cue List file 'label64k.clt' is longer than 65536 "
         "characters and has been cut to that length."},
        {"a read of a file cut inside its samples",
         [](Program& p, const TempFolder& f) {
             // The header promises 176400 bytes of samples and the file holds 175400, hence the
             // 1000 missing bytes in the note. Reading uses what is there; it is the write in the
             // next case that changes the size in the header.
             Select(p, f, "short.wav", WavCutInsideItsSamples());
             p.wavCues.ReadCueList(f.File("short.wav"));
         },
         "0 Cues have been loaded from 'short.wav'. WAV file 'short.wav' ends 1000 bytes before the end of its "
         "'data' chunk: only the 175400 bytes of sample data it holds are used."},
        {"a write that sets the size of the sample data",
         [](Program& p, const TempFolder& f) {
             Load(p, f, "list.clt", CueListFileWithCueAt(1000));
             Select(p, f, "short.wav", WavCutInsideItsSamples());
             p.wavCues.WriteCueList(f.File("short.wav"));
         },
         "1 Cues (1 new + 0 existing) have been written to 'short.wav'. The size of the 'data' chunk of WAV file "
         "'short.wav' has been set to the 175400 bytes of sample data the file holds."},
        {"a write of cues past the end of the audio",
         [](Program& p, const TempFolder& f) {
             // At 44100 Hz this position is 3700 s, far behind the audio. With the default setting
             // such a cue is still written and only noted; the test below switches to refusal.
             Load(p, f, "late.clt", CueListFileWithCueAt(163170000, "Late"));
             Select(p, f, "take.wav", PlainWav(44100));
             p.wavCues.WriteCueList(f.File("take.wav"));
         },
         "1 Cues (1 new + 0 existing) have been written to 'take.wav'. 1 Cue lies past the end of the audio of "
         "'take.wav'."},
    };
}

TEST(StatusLineNotesTest, NotesFollowTheCommandsStatusAndNeverWaitInABox)
{
    for (const NoteCase& c : NoteCases()) {
        SCOPED_TRACE(c.what);
        // Folder, UI and program are new for each case, so no status, message or loaded list of
        // one case can satisfy the checks of the next.
        TempFolder folder;
        FakeUi ui;
        Program program(ui);
        c.run(program, folder);
        // An empty message list shows that the note did not open a box; the status alone would not
        // reveal one.
        EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{});
        EXPECT_EQ(ui.LastStatus(), c.status);
    }
}

// A note stays on the status line when its command then fails, and does not trail the status line
// of the next command.
TEST(StatusLineNotesTest, ANoteOutlivesAFailureButNotItsCommand)
{
    TempFolder folder;
    FakeUi ui;
    Program program(ui);
    // Refusal makes the write fail after the cut list has been noticed, so one command yields both
    // a note and an error. The cue at 88200 is 2.000 s at 44100 Hz, past the audio's end at 1.000
    // s.
    program.wavCues.SetPastEndCues(PastEndCues::Refuse);
    Load(program, folder, "late.clt", CueListFileWithCueAt(88200, "Late"));
    Select(program, folder, "cut.wav", WavWithCutList());
    const std::string before = ReadFileBytes(folder.File("cut.wav"));
    program.wavCues.WriteCueList(folder.File("cut.wav"));
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{"Cue 1 ('Late') begins at 2.000 s, after the end of the "
                                                          "audio at 1.000 s; the Cue List was not written to '" +
                                                          folder.File("cut.wav") + "'."});
    EXPECT_EQ(ReadFileBytes(folder.File("cut.wav")), before);
    // The failed write has no success status to put in front, so the note stands on the status
    // line alone while the error goes to the box.
    EXPECT_EQ(ui.LastStatus(), ui.notes.back());

    // The next command succeeds on another file. Its status must match exactly, which fails if the
    // earlier note is still waiting to be appended.
    Select(program, folder, "take.wav", PlainWav(100));
    EXPECT_EQ(ui.LastStatus(), std::string("Audio file 'take.wav' has been selected") + kReadOwnCuesHint);
}

}  // namespace
}  // namespace ms
