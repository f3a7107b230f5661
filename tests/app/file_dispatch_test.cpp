/*
 * Drives a whole Program through its file dispatch with a scripted user interface and checks the
 * cue list, the files on disk, the messages and the status line that result. Test files are built
 * in a temporary folder and reach the dispatch as command line arguments, dropped files, dialog
 * answers or recent entries. Arguments take effect from left to right, so many expectations depend
 * on where a switch stands among the files. A second Program with its own FakeUi is used where the
 * outcome must not depend on the list the first one holds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "app/program.h"
#include "fake_ui.h"
#include "temp_folder.h"
#include "wav_builder.h"

namespace ms {
namespace {

using namespace ms::test;

// A 16-bit stereo file at 44100 Hz with labelled cue points at the given
// sample offsets.
std::string WavWithCues(const std::string& path, const std::vector<std::pair<uint32_t, std::string>>& cues)
{
    std::vector<CuePointSpec> points;
    std::string labels;
    uint32_t id = 1;
    for (const auto& [offset, label] : cues) {
        points.push_back({id, offset, offset});
        // The increment comes after the point has taken the same id, so point and label stay tied
        // together. Ids follow the order given, not the offsets: {44100, "Verse"}, {100, "Intro"}
        // get ids 1 and 2.
        labels += LablChunk(id++, label);
    }
    WavBuilder wav;
    // A stereo frame of 16-bit samples takes 4 bytes, so this is 88200 frames or two seconds. Cue
    // offsets must stay below that.
    wav.Fmt().Data(SampleBytes(4 * 88200));
    // Without cues neither chunk is added, so the file has no cue chunk at all rather than an
    // empty one.
    if (!cues.empty()) wav.Add(CueChunk(points)).Add(ListChunk("adtl", labels));
    return wav.WriteTo(path);
}

// ui has to be declared before program, because members are built in declaration order and program
// is constructed from ui.
class FileDispatchTest : public ::testing::Test {
protected:
    TempFolder folder;
    FakeUi ui;
    Program program{ui};

    // The result tells whether the arguments asked to exit: the tests expect true with -x among
    // them, wherever it stands, and false without it.
    bool Run(std::vector<std::string> arguments) { return program.dispatch.ProcessCommandLine(arguments); }
    std::vector<std::string> Labels() const
    {
        std::vector<std::string> out;
        for (const auto& c : program.workspace.state().CueArray()) out.push_back(c.Label.str());
        return out;
    }
    // The labels a fresh program reads from `wav`.
    std::vector<std::string> LabelsIn(const std::string& wav)
    {
        // A separate Program keeps this read out of the fixture's list and undo history. otherUi
        // comes first so that it outlives the Program built on it.
        FakeUi otherUi;
        Program other(otherUi);
        other.wavCues.ReadCueList(wav);
        std::vector<std::string> out;
        for (const auto& c : other.workspace.state().CueArray()) out.push_back(c.Label.str());
        return out;
    }
};

TEST_F(FileDispatchTest, ReadThenSaveListBesideTheAudioFileThenExit)
{
    // The cues are given out of order on purpose: the list must come out sorted by offset, Intro
    // at 100 before Verse at 44100.
    const std::string take1 = WavWithCues(folder.File("take1.wav"), {{44100, "Verse"}, {100, "Intro"}});
    EXPECT_TRUE(Run({take1, "-r", "-s", "-x"}));
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Intro", "Verse"}));
    EXPECT_FALSE(ReadFileBytes(folder.File("take1.clt")).empty());
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(FileDispatchTest, LoadedListIsWrittenIntoTheNamedFile)
{
    const std::string take1 = WavWithCues(folder.File("take1.wav"), {{100, "Intro"}});
    const std::string take2 = WavWithCues(folder.File("take2.wav"), {});
    Run({take1, "-r", "-s"});
    const std::string clt = folder.File("take1.clt");

    FakeUi secondUi;
    Program second(secondUi);
    // The list file fills the list, take2 becomes the audio file, and -w then joins the two. take2
    // was built without cues, so an Intro found in it can only come from the list.
    EXPECT_TRUE(second.dispatch.ProcessCommandLine({clt, take2, "-w", "-x"}));
    EXPECT_EQ(LabelsIn(take2), (std::vector<std::string>{"Intro"}));
    EXPECT_TRUE(secondUi.messages.empty());
}

TEST_F(FileDispatchTest, SwitchBeforeAnyFileNeverRuns)
{
    const std::string take1 = WavWithCues(folder.File("take1.wav"), {{100, "Intro"}});
    // The -r has no file to act on and is not saved up for take1. A switch on the command line
    // also keeps the opening of take1 from reading its cues, so the list stays empty.
    EXPECT_FALSE(Run({"-r", take1}));
    EXPECT_EQ(program.workspace.state().AudioFileName, take1);
    EXPECT_TRUE(Labels().empty());
    EXPECT_EQ(ui.LastStatus(), "Audio file 'take1.wav' has been selected");
}

TEST_F(FileDispatchTest, SwitchActsOnWhatTheArgumentsBeforeItOpened)
{
    const std::string take1 = WavWithCues(folder.File("take1.wav"), {{100, "Intro"}});
    const std::string take2 = WavWithCues(folder.File("take2.wav"), {{500, "Own"}});
    // The -r fills the list from take1 only; by the time -w runs, take2 is the selected file.
    // Intro is merged into take2 beside its own cue, and take1 is left as it was.
    EXPECT_FALSE(Run({take1, "-r", take2, "-w"}));
    EXPECT_EQ(LabelsIn(take2), (std::vector<std::string>{"Intro", "Own"}));
    EXPECT_EQ(LabelsIn(take1), (std::vector<std::string>{"Intro"}));
}

TEST_F(FileDispatchTest, SwitchesAndExtensionsIgnoreCase)
{
    const std::string upper = WavWithCues(folder.File("TAKE1.WAV"), {{100, "Intro"}});
    EXPECT_TRUE(Run({upper, "-R", "-X"}));
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Intro"}));
}

TEST_F(FileDispatchTest, WriteWithEmptyListNeverBecomesDue)
{
    const std::string take1 = WavWithCues(folder.File("take1.wav"), {{100, "Intro"}});
    const std::string before = ReadFileBytes(take1);
    // The list is still empty when -w is reached, since -r is absent. Comparing the bytes
    // afterwards catches any change to the file, not just a lost cue.
    EXPECT_TRUE(Run({"-x", take1, "-w"}));
    EXPECT_EQ(ReadFileBytes(take1), before);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(FileDispatchTest, DroppedFilesAreHandledInOrderByExtension)
{
    const std::string take1 = WavWithCues(folder.File("take1.wav"), {{100, "Intro"}});
    Run({take1, "-r", "-s"});
    WriteFileBytes(folder.File("notes.pdf"), "nothing to see");

    FakeUi secondUi;
    Program second(secondUi);
    // The unknown extension is passed over without a message. The list file then supplies the one
    // cue, and take1 comes last, so it finds a filled list and its own Intro does not make the
    // count 2.
    second.dispatch.OpenDroppedFiles({folder.File("notes.pdf"), folder.File("take1.clt"), take1});
    EXPECT_EQ(second.workspace.state().CueCount(), 1);
    EXPECT_EQ(second.workspace.state().AudioFileName, take1);
    EXPECT_TRUE(secondUi.messages.empty());
}

TEST_F(FileDispatchTest, SelectingAFileLearnsItsFormatAndAlbumTexts)
{
    // The name without its extension is split at the " - ": the part before it becomes the
    // performer, the part after it the title.
    const std::string wav = WavWithCues(folder.File("Artist - Album Name.wav"), {});
    program.audioFile.SelectAudioFile(wav);
    const WorkingState& state = program.workspace.state();
    EXPECT_TRUE(state.AudioPlayable);
    EXPECT_EQ(state.AudioFileRate, 44100);
    EXPECT_EQ(state.AudioFrameCount, 88200);
    EXPECT_EQ(state.CueSheetAudioFile, wav);
    EXPECT_EQ(state.CdPerformer, "Artist");
    EXPECT_EQ(state.CdTitle, "Album Name");

    // Selecting a file that does not exist must clear the playable flag left by the previous file,
    // and does so without a message.
    program.audioFile.SelectAudioFile(folder.File("missing.wv"));
    EXPECT_FALSE(program.workspace.state().AudioPlayable);
    EXPECT_TRUE(ui.messages.empty());
}

// Opening an audio file with an empty list reads its cues through "Read Cue
// List" (one step to undo, nothing edited); a list that holds cues is kept
// and the status line says how to read the file's own.
TEST_F(FileDispatchTest, OpeningAnAudioFileReadsItsCuesOnlyIntoAnEmptyList)
{
    const std::string take1 = WavWithCues(folder.File("take1.wav"), {{100, "Intro"}});
    const std::string take2 = WavWithCues(folder.File("take2.wav"), {{500, "Own"}});
    const std::string packed = folder.File("take3.wv");
    WriteFileBytes(packed, "wvpk");
    struct Case {
        const char* what;
        std::function<void(FileDispatch&)> open;
        bool readOnOpen;
        std::vector<std::string> labels;
    };
    const Case cases[] = {
        {"dropped", [&](FileDispatch& d) { d.OpenDroppedFiles({take1}); }, true, {"Intro"}},
        {"from the open dialog", [&](FileDispatch& d) { d.OpenAudioFile(""); }, true, {"Intro"}},
        {"named alone on the command line", [&](FileDispatch& d) { d.ProcessCommandLine({take1}); }, true, {"Intro"}},
        {"setting off", [&](FileDispatch& d) { d.OpenFileByExtension(take1); }, false, {}},
        {"batch switches", [&](FileDispatch& d) { d.ProcessCommandLine({take1, "-x"}); }, true, {}},
        {"not readable as WAV", [&](FileDispatch& d) { d.OpenFileByExtension(packed); }, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeUi fresh;
        Program opened(fresh);
        opened.workspace.state().settings.ReadCuesOnOpen = c.readOnOpen;
        // Answers the open dialog for the case that needs it; the other cases name their file
        // themselves.
        fresh.openFileAnswers.push_back(take1);
        c.open(opened.dispatch);
        std::vector<std::string> labels;
        for (const auto& cue : opened.workspace.state().CueArray()) labels.push_back(cue.Label.str());
        EXPECT_EQ(labels, c.labels);
        EXPECT_TRUE(fresh.messages.empty());
        EXPECT_FALSE(opened.workspace.CueListEdited());
        // Where no cues were read there is no read to undo, so the remaining checks apply only to
        // the cases that expect labels.
        if (c.labels.empty()) continue;
        opened.workspace.Undo();
        EXPECT_EQ(opened.workspace.state().CueCount(), 0);
    }

    // The first open finds an empty list and reads Intro; the second finds one cue there, so it
    // only selects take2.
    program.dispatch.OpenFileByExtension(take1);
    program.dispatch.OpenFileByExtension(take2);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Intro"}));
    EXPECT_EQ(ui.LastStatus(), "Audio file 'take2.wav' has been selected - the list is kept; Ctrl+R reads the "
                               "file's own cues");
}

// Every file opened (audio, cue list, cue sheet) goes first in the recent
// files, once, up to eight; a failed open is not remembered; choosing an
// entry opens it as a drop does, and a file that is gone leaves the list.
TEST_F(FileDispatchTest, RecentFilesRememberWhatWasOpenedAndOpenItAgain)
{
    const std::string take1 = WavWithCues(folder.File("take1.wav"), {{100, "Intro"}});
    Run({take1, "-r", "-s"});
    const std::string list = folder.File("take1.clt");
    const std::string sheet = folder.File("take1.cue");
    WriteFileBytes(sheet, "FILE \"take1.wav\" WAVE\r\n  TRACK 01 AUDIO\r\n    INDEX 01 00:00:00\r\n");
    const std::string broken = folder.File("broken.clt");
    WriteFileBytes(broken, "not a cue list");
    // Held by reference, so each check below sees the entries as they are at that moment.
    const auto& recent = program.workspace.state().settings.RecentFiles;

    program.dispatch.OpenFileByExtension(list);
    program.dispatch.OpenFileByExtension(sheet);
    program.dispatch.OpenFileByExtension(broken);
    // Drops whatever the failed open reported, so that the check at the end covers only the steps
    // after it.
    ui.messages.clear();
    EXPECT_EQ(recent, (std::vector<std::string>{sheet, list, take1}));

    // Entries count from 0, so 1 is the list file behind the sheet. Opening it moves it to the
    // front instead of adding it twice.
    program.dispatch.OpenRecentFile(1);
    EXPECT_EQ(recent, (std::vector<std::string>{list, sheet, take1}));
    EXPECT_EQ(ui.LastStatus(), "1 Cues have been loaded from 'take1.clt'");

    // Nine new files exceed the limit of eight, so the three earlier entries and other0 fall off
    // the end.
    for (int k = 0; k < 9; ++k)
        program.dispatch.OpenFileByExtension(WavWithCues(folder.File("other" + std::to_string(k) + ".wav"), {}));
    ASSERT_EQ(recent.size(), 8u);
    EXPECT_EQ(recent.front(), folder.File("other8.wav"));
    EXPECT_EQ(recent.back(), folder.File("other1.wav"));

    std::filesystem::remove(folder.File("other5.wav"));
    // The order is now other8, other7, other6, other5, so index 3 is the file just removed from
    // disk.
    program.dispatch.OpenRecentFile(3);
    EXPECT_EQ(recent.size(), 7u);
    EXPECT_EQ(std::count(recent.begin(), recent.end(), folder.File("other5.wav")), 0);
    EXPECT_EQ(ui.LastStatus(),
              "File '" + folder.File("other5.wav") + "' cannot be found; it has been removed from the recent files");
    EXPECT_TRUE(ui.messages.empty());
}

}  // namespace
}  // namespace ms
