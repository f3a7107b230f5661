#include <gtest/gtest.h>

#include <filesystem>

#include "app/cue_list_file_commands.h"
#include "commands_fixture.h"
#include "core/cue_sequence.h"
#include "fake_ui.h"
#include "temp_folder.h"

namespace ms {
namespace {

using test::FakeUi;
using test::ReadFileBytes;
using test::WriteFileBytes;

CUEARRAY Cue(int32_t begin, std::string label, std::string type = "rgn", int32_t length = 0, std::string note = "")
{
    return CUEARRAY{begin, length, 0, std::move(label), std::move(note), std::move(type)};
}

std::string NewForm(const std::string& prefix, const std::string& records)
{
    return "\x03 MarkerSmith 1.3 file - do not edit unless you know exactly what you do!\r\nPrefix=" + prefix +
           "\r\n44100\r\n" + records;
}

std::vector<std::string> Labels(CueSequence cues)
{
    std::vector<std::string> labels;
    for (const auto& cue : cues) labels.push_back(cue.Label.str());
    return labels;
}

using CueListFileCommandsTest = test::CommandsFixture<CueListFileCommands>;

TEST_F(CueListFileCommandsTest, QuietSaveWritesBesideTheAudioFileAndClearsTheEditedMark)
{
    state().AudioFileName = folder.File("take.1.wav");
    state().settings.Prefix = "AB";
    SetList({Cue(10, "<AB> Intro"), Cue(20, "Song", "trak", 5, "Band")}, 48000);
    commands.SaveCueListFile(true);

    EXPECT_EQ(ReadFileBytes(folder.File("take.1.clt")), RenderCueListFile("AB", 48000, state().CueArray()));
    EXPECT_TRUE(ui.fileDialogs.empty());
    EXPECT_FALSE(ws.CueListEdited());
    EXPECT_EQ(ui.LastStatus(), "2 Cues have been written to 'take.1.clt'");
}

TEST_F(CueListFileCommandsTest, EmptyListSavesNothingAndSaysNothing)
{
    state().AudioFileName = folder.File("take.wav");
    commands.SaveCueListFile(true);
    commands.SaveCueListFile(false);
    EXPECT_FALSE(std::filesystem::exists(folder.File("take.clt")));
    EXPECT_TRUE(ui.fileDialogs.empty());
    EXPECT_TRUE(ui.statuses.empty());
}

TEST_F(CueListFileCommandsTest, SaveDialogProposesTheBareNameOfTheAudioFileOrOfTheLastListFile)
{
    SetList({Cue(1, "a")});
    state().AudioFileName = "/recordings/take1.wav";
    ui.saveFileAnswers = {std::nullopt, folder.File("chosen.clt")};
    commands.SaveCueListFile(false);
    EXPECT_TRUE(ws.CueListEdited());  // cancelled: nothing saved

    state().AudioFileName.clear();
    state().CueListDialogFileName = "/lists/older set.v2.clt";
    commands.SaveCueListFile(true);  // quiet without an audio file asks as well
    ASSERT_EQ(ui.fileDialogs.size(), 2u);
    EXPECT_EQ(ui.fileDialogs[0],
              (FileDialogRequest{"Save Cue List file...",
                                 "Cue List files (*.clt)|*.clt|Old Cue List files (*.cue)|*.cue|All files (*.*)|*.*",
                                 "clt", "take1", true}));
    EXPECT_EQ(ui.fileDialogs[1].proposedName, "older set.v2");
    EXPECT_TRUE(std::filesystem::exists(folder.File("chosen.clt")));
    EXPECT_EQ(ui.LastStatus(), "1 Cues have been written to 'chosen.clt'");
}

TEST_F(CueListFileCommandsTest, FailedSaveKeepsTheOldFileAndTheEditedMark)
{
    SetList({Cue(1, "a")});
    const std::string missing = folder.File("gone/list.clt");
    ui.saveFileAnswers = {missing};
    ui.answers = {MessageAnswer::Retry, MessageAnswer::Cancel};
    commands.SaveCueListFile(false);
    const UserMessage cannotOpen = ErrorMessage("Can't open Cue List file '" + missing + "' for writing.");
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[1].message, cannotOpen);
    EXPECT_EQ(ui.messages[1].buttons, MessageButtons::RetryCancel);

    const std::string occupied = folder.File("occupied.clt");
    std::filesystem::create_directory(occupied);
    ui.saveFileAnswers = {occupied};
    commands.SaveCueListFile(false);
    ASSERT_EQ(ui.messages.size(), 3u);
    EXPECT_EQ(ui.messages[2].message, ErrorMessage("Error writing to file '" + occupied + "'."));
    EXPECT_EQ(ui.messages[2].buttons, MessageButtons::Ok);
    EXPECT_TRUE(std::filesystem::is_directory(occupied));
    EXPECT_TRUE(ws.CueListEdited());
    EXPECT_TRUE(ui.statuses.empty());
}

TEST_F(CueListFileCommandsTest, SavedListLoadsBackByteForByte)
{
    // In list order: a point sorts before a range at the same position.
    const std::vector<CUEARRAY> cues{Cue(0, "\xE9t\xE9 \xFF\xFE", "rgn", 0, std::string(400, 'n')),
                                     Cue(44100, "<CD> mark", "mark"),
                                     Cue(44100, std::string(300, 'L'), "trak", 88200, "Band")};
    state().AudioFileName = folder.File("Artist - Album.wav");
    SetList(cues, 22050);
    commands.SaveCueListFile(true);
    ws.ReplaceCueList({});
    ws.SetListSampleRate(0);

    commands.LoadCueListFile(folder.File("Artist - Album.clt"));
    ASSERT_EQ(state().CueCount(), 3);
    for (size_t k = 0; k < cues.size(); ++k) EXPECT_TRUE(SameCueContent(state().CueArray()[k], cues[k])) << k;
    EXPECT_EQ(state().ListSampleRate(), 22050);
    EXPECT_FALSE(ws.CueListEdited());
    EXPECT_EQ(state().CueSheetAudioFile, folder.File("Artist - Album.clt"));
    EXPECT_EQ(state().CdPerformer, "Artist");
    EXPECT_EQ(state().CdTitle, "Album");
    EXPECT_EQ(ui.LastStatus(), "3 Cues have been loaded from 'Artist - Album.clt'");
    EXPECT_GT(ui.refreshCount, 0);
}

TEST_F(CueListFileCommandsTest, FieldsLongerThan64KiBAreCutWithANoteNamingTheirLines)
{
    const std::string huge(size_t{64} << 20, 'x');  // one label of 64 MiB
    std::string records = "0\r\n0\r\n" + huge + "\r\n\r\nrgn\r\n";
    for (int k = 1; k <= 6; ++k) records += std::to_string(k) + "\r\n0\r\nL\r\n" + std::string(70000, 'n') + "\r\nrgn\r\n";
    const std::string path = folder.File("huge.clt");
    WriteFileBytes(path, NewForm("", records));

    commands.LoadCueListFile(path);
    ASSERT_EQ(state().CueCount(), 7);
    EXPECT_EQ(state().CueArray()[0].Label, huge.substr(0, 65536));
    EXPECT_EQ(state().CueArray()[6].Note.size(), 65536u);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(ui.LastStatus(), "7 Cues have been loaded from 'huge.clt'. Lines 6, 12, 17, 22, 27 and 2 more of Cue "
                               "List file 'huge.clt' are longer than 65536 characters and have been cut to that "
                               "length.");

    WriteFileBytes(path, NewForm("", "0\r\n0\r\nL\r\n\r\n" + std::string(70000, 't') + "\r\n"));
    commands.LoadCueListFile(path);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(ui.notes.back(), "Line 8 of Cue List file 'huge.clt' is longer than 65536 characters and has been cut to "
                               "that length.");
}

TEST_F(CueListFileCommandsTest, LoadSortsAndDropsDuplicatesWithoutSpendingCapacity)
{
    const std::string path = folder.File("set.clt");
    WriteFileBytes(path, NewForm("", "30\r\n0\r\nC\r\n\r\nrgn\r\n10\r\n0\r\nA\r\n\r\nrgn\r\n30\r\n0\r\nC\r\n\r\nrgn\r\n"
                                     "20\r\n0\r\nB\r\n\r\nrgn\r\n40\r\n0\r\nD\r\n\r\nrgn\r\n"));
    state().MaxCues = 3;
    commands.LoadCueListFile(path);
    EXPECT_EQ(Labels(state().CueArray()), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(ui.MessageTexts(), (std::vector<std::string>{"Maximum number of Cues (3) reached - can't proceed!"}));

    ui.messages.clear();
    state().settings.DeleteDuplicateCues = false;
    state().MaxCues = 10;
    commands.LoadCueListFile(path);
    EXPECT_EQ(Labels(state().CueArray()), (std::vector<std::string>{"A", "B", "C", "C", "D"}));
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(CueListFileCommandsTest, OpenDialogCancelReadFailureAndInvalidFileLeaveTheList)
{
    SetList({Cue(5, "kept")});
    ws.CueListSaved();
    ui.openFileAnswers = {std::nullopt};
    commands.LoadCueListFile("");
    EXPECT_EQ(ui.fileDialogs.at(0),
              (FileDialogRequest{"Load Cue List file...",
                                 "Cue List files (*.clt)|*.clt|Old Cue List files (*.cue)|*.cue|All files (*.*)|*.*",
                                 "clt", "", false}));

    const std::string missing = folder.File("missing.clt");
    ui.answers = {MessageAnswer::Retry, MessageAnswer::Cancel};
    commands.LoadCueListFile(missing);
    const std::string invalid = folder.File("invalid.clt");
    WriteFileBytes(invalid, "\x03 MarkerSmith 1.3 file\r\nPrefix=\r\n0\r\n");
    commands.LoadCueListFile(invalid);

    const std::string cannotRead = "Can't open Cue List file '" + missing + "' for reading.";
    EXPECT_EQ(ui.MessageTexts(), (std::vector<std::string>{cannotRead, cannotRead, "Invalid Cue List file."}));
    EXPECT_EQ(Labels(state().CueArray()), (std::vector<std::string>{"kept"}));
    EXPECT_TRUE(ui.statuses.empty());
    // A given path becomes the name the open dialog proposes next.
    ui.openFileAnswers = {std::nullopt};
    commands.LoadCueListFile("");
    EXPECT_EQ(ui.fileDialogs.back().proposedName, invalid);
}

TEST_F(CueListFileCommandsTest, RefusedDiscardLoadsNothing)
{
    const std::string path = folder.File("a.clt");
    WriteFileBytes(path, NewForm("", "1\r\n0\r\nnew\r\n\r\nrgn\r\n"));
    SetList({Cue(5, "edited")});
    ui.answers = {MessageAnswer::No};
    commands.LoadCueListFile(path);
    EXPECT_EQ(Labels(state().CueArray()), (std::vector<std::string>{"edited"}));
    EXPECT_EQ(ui.MessageTexts(), (std::vector<std::string>{"You have edited the Cue List. Discard the changes?"}));
}

TEST_F(CueListFileCommandsTest, FileWithoutPrefixAsksForOneWhilePrefixesAreInUse)
{
    const std::string path = folder.File("a.clt");
    WriteFileBytes(path, NewForm("", "1\r\n0\r\nIntro\r\n\r\nrgn\r\n2\r\n0\r\n<CD> theirs\r\n\r\nrgn\r\n"));
    state().settings.UsePrefix = true;
    state().settings.Prefix = "ME";
    const UserMessage question{
        "You have chosen to use prefixes in the Preferences\nmenu, but this Cue List file has no owner prefix.\n"
        "Do you wish to enter a prefix for this Cue List file?",
        "MarkerSmith", MessageIcon::Question};

    // Cancel, or cancelling the prompt, abandons the load.
    ui.answers = {MessageAnswer::Cancel, MessageAnswer::Yes};
    ui.prefixAnswers = {std::nullopt};
    commands.LoadCueListFile(path);
    commands.LoadCueListFile(path);
    EXPECT_TRUE(state().CueArray().empty());
    EXPECT_EQ(ui.messages.at(0).message, question);
    EXPECT_EQ(ui.messages.at(0).buttons, MessageButtons::YesNoCancel);

    // An empty prefix asks again; the prompt proposes the prefix last typed.
    ui.answers = {MessageAnswer::Yes, MessageAnswer::Yes};
    ui.prefixAnswers = {"", "AB"};
    commands.LoadCueListFile(path);
    EXPECT_EQ(Labels(state().CueArray()), (std::vector<std::string>{"<AB> Intro", "<CD> theirs"}));
    EXPECT_EQ(ui.prefixPrompts, (std::vector<std::string>{"ME", "ME", ""}));
    EXPECT_EQ(state().LastPrefix, "AB");
    EXPECT_EQ(state().settings.Prefix, "ME");

    ui.answers = {MessageAnswer::No};
    commands.LoadCueListFile(path);
    EXPECT_EQ(Labels(state().CueArray()), (std::vector<std::string>{"Intro", "<CD> theirs"}));
    EXPECT_TRUE(ui.answers.empty());
}

TEST_F(CueListFileCommandsTest, PrefixInTheFileMarksLabelsOnlyWhilePrefixesAreInUse)
{
    const std::string path = folder.File("a.clt");
    WriteFileBytes(path, "\x01 Cue List file\nPrefix=XY\n44100\n1\n0\nIntro\n\n2\n0\n\n\n");
    commands.LoadCueListFile(path);
    EXPECT_EQ(Labels(state().CueArray()), (std::vector<std::string>{"Intro", ""}));
    EXPECT_EQ(state().CueArray()[0].Type, "rgn");

    state().settings.UsePrefix = true;
    commands.LoadCueListFile(path);
    EXPECT_EQ(Labels(state().CueArray()), (std::vector<std::string>{"<XY> Intro", "<XY> "}));
    EXPECT_TRUE(ui.messages.empty());
}

}  // namespace
}  // namespace ms
