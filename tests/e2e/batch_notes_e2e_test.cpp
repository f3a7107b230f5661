// A batch run of the built program that meets something to note (a file cut short, a field cut to
// length, cues past the end of the audio) ends by itself: the note goes to standard error and the
// status line, never to a box that waits for a click, and the file is written.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "captured_run.h"
#include "libsndfile_labels.h"
#include "note_fixtures.h"
#include "temp_folder.h"
#include "wav_builder.h"

namespace ms {
namespace {

using namespace ms::test;
namespace fs = std::filesystem;

struct BatchNoteCase {
    const char* what;
    std::string wavBytes;
    std::string listBytes;
    std::string note;  // as standard error shows it
};

std::vector<BatchNoteCase> BatchNoteCases()
{
    return {
        {"a WAV file cut inside its list", WavWithCutList(), CueListFileWithCueAt(1000),
         "marksmith: note: The WAV file ends 6 bytes before the end of its 'LIST' chunk: the labels, notes and "
         "lengths stored in the missing part could not be read.\n"},
        {"a cue list file with a label too long", PlainWav(44100), CueListFileWithLongLabel(),
         "marksmith: note: Line 6 of Cue List file 'list.clt' is longer than 65536 characters and has been cut to "
         "that length.\n"},
        {"a WAV file cut inside its samples", WavCutInsideItsSamples(), CueListFileWithCueAt(1000),
         "marksmith: note: The size of the 'data' chunk of WAV file 'take.wav' has been set to the 175400 bytes of "
         "sample data the file holds.\n"},
        {"a cue past the end of the audio", PlainWav(44100), CueListFileWithCueAt(88200),
         "marksmith: note: 1 Cue lies past the end of the audio of 'take.wav'.\n"},
    };
}

TEST(BatchNotesE2e, ABatchRunNotesOnStandardErrorAndEndsByItself)
{
    for (const BatchNoteCase& c : BatchNoteCases()) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const std::string program = folder.File("marksmith");
        fs::copy_file(MARKSMITH_BINARY_DIR "/marksmith", program);
        WriteFileBytes(folder.File("take.wav"), c.wavBytes);
        WriteFileBytes(folder.File("list.clt"), c.listBytes);

        // A run that waits for a click is ended by the timeout and fails.
        const CapturedRun run = RunCaptured({"env", "-C", folder.path(), "QT_QPA_PLATFORM=offscreen", "timeout", "30",
                                             program, "take.wav", "list.clt", "-w", "-x"},
                                            folder.path());
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_NE(run.err.find(c.note), std::string::npos) << run.err;
        const std::vector<std::string> labels = LabelsByLibsndfile(folder.File("take.wav"));
        EXPECT_NE(std::find(labels.begin(), labels.end(), "Listed"), labels.end()) << testing::PrintToString(labels);
    }
}

}  // namespace
}  // namespace ms
