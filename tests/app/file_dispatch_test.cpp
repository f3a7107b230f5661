#include <gtest/gtest.h>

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
        labels += LablChunk(id++, label);
    }
    WavBuilder wav;
    wav.Fmt().Data(SampleBytes(4 * 88200));
    if (!cues.empty()) wav.Add(CueChunk(points)).Add(ListChunk("adtl", labels));
    return wav.WriteTo(path);
}

class FileDispatchTest : public ::testing::Test {
protected:
    TempFolder folder;
    FakeUi ui;
    Program program{ui};

    bool Run(std::vector<std::string> arguments) { return program.dispatch.ProcessCommandLine(arguments); }
    std::vector<std::string> Labels() const
    {
        std::vector<std::string> out;
        for (const auto& c : program.workspace.state().CueArray()) out.push_back(c.Label);
        return out;
    }
    // The labels a fresh program reads from `wav`.
    std::vector<std::string> LabelsIn(const std::string& wav)
    {
        FakeUi otherUi;
        Program other(otherUi);
        other.wavCues.ReadCueList(wav);
        std::vector<std::string> out;
        for (const auto& c : other.workspace.state().CueArray()) out.push_back(c.Label);
        return out;
    }
};

TEST_F(FileDispatchTest, ReadThenSaveListBesideTheAudioFileThenExit)
{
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
    EXPECT_TRUE(second.dispatch.ProcessCommandLine({clt, take2, "-w", "-x"}));
    EXPECT_EQ(LabelsIn(take2), (std::vector<std::string>{"Intro"}));
    EXPECT_TRUE(secondUi.messages.empty());
}

TEST_F(FileDispatchTest, SwitchBeforeAnyFileNeverRuns)
{
    const std::string take1 = WavWithCues(folder.File("take1.wav"), {{100, "Intro"}});
    EXPECT_FALSE(Run({"-r", take1}));
    EXPECT_EQ(program.workspace.state().AudioFileName, take1);
    EXPECT_TRUE(Labels().empty());
    EXPECT_EQ(ui.LastStatus(), "Audio file 'take1.wav' has been selected");
}

TEST_F(FileDispatchTest, SwitchActsOnWhatTheArgumentsBeforeItOpened)
{
    const std::string take1 = WavWithCues(folder.File("take1.wav"), {{100, "Intro"}});
    const std::string take2 = WavWithCues(folder.File("take2.wav"), {{500, "Own"}});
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
    EXPECT_TRUE(Run({"-x", take1, "-w"}));
    EXPECT_EQ(ReadFileBytes(take1), before);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(FileDispatchTest, DroppedFilesAreHandledInOrderByExtension)
{
    const std::string take1 = WavWithCues(folder.File("take1.wav"), {{100, "Intro"}});
    Run({take1, "-r", "-s"});
    WriteFileBytes(folder.File("notes.txt"), "nothing to see");

    FakeUi secondUi;
    Program second(secondUi);
    second.dispatch.OpenDroppedFiles({folder.File("notes.txt"), folder.File("take1.clt"), take1});
    EXPECT_EQ(second.workspace.state().CueCount(), 1);
    EXPECT_EQ(second.workspace.state().AudioFileName, take1);
    EXPECT_TRUE(secondUi.messages.empty());
}

TEST_F(FileDispatchTest, SelectingAFileLearnsItsFormatAndAlbumTexts)
{
    const std::string wav = WavWithCues(folder.File("Artist - Album Name.wav"), {});
    program.audioFile.SelectAudioFile(wav);
    const WorkingState& state = program.workspace.state();
    EXPECT_TRUE(state.AudioPlayable);
    EXPECT_EQ(state.AudioFileRate, 44100);
    EXPECT_EQ(state.AudioFrameCount, 88200);
    EXPECT_EQ(state.CueSheetAudioFile, wav);
    EXPECT_EQ(state.CdPerformer, "Artist");
    EXPECT_EQ(state.CdTitle, "Album Name");

    program.audioFile.SelectAudioFile(folder.File("missing.wv"));
    EXPECT_FALSE(program.workspace.state().AudioPlayable);
    EXPECT_TRUE(ui.messages.empty());
}

}  // namespace
}  // namespace ms
