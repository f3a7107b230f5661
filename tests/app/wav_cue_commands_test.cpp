/*
 * Runs reading, writing and deleting a WAV file's cue points against small files built in a
 * temporary folder, with a fake user interface that records messages, statuses and titles. A test
 * usually builds the file, fills the workspace's list, calls a command and then compares three
 * things: the list, what was shown, and the file itself. The file is read back with the reader
 * directly, so the workspace cannot hide a wrong write. Answers to questions must be queued before
 * the command that asks them. ReplaceCueList() alone leaves the list unedited; FinishStep() after
 * it is what makes a later read ask.
 */
#include <gtest/gtest.h>

#include <cerrno>

#include "app/wav_cue_commands.h"
#include "core/cue_sequence.h"
#include "fake_ui.h"
#include "riff/wav_cue_file.h"
#include "riff/wav_cue_reader.h"
#include "temp_folder.h"
#include "wav_builder.h"

namespace ms {
namespace {

using namespace ms::test;

// The fixed type "rgn" agrees with the one WriteFileWithCues() stores, so cues made here and cues
// read from such a file differ only where a test wants them to.
CUEARRAY Cue(int32_t begin, std::string label, int32_t length = 0, std::string note = "")
{
    CUEARRAY c;
    c.Begin = begin;
    c.Length = length;
    c.Label = std::move(label);
    c.Note = std::move(note);
    c.Type = "rgn";
    return c;
}

class WavCueCommandsTest : public ::testing::Test {
protected:
    // Order matters: `ws` takes `ui`, `commands` and `state` take `ws`, and `path` asks `folder`
    // for its name, so each must come after what it uses.
    FakeUi ui;
    Workspace ws{ui};
    WavCueCommands commands{ws};
    TempFolder folder;
    std::string path = folder.File("take1.wav");
    WorkingState& state = ws.state();

    // A 44.1 kHz file with the given cue points and labels.
    void WriteFileWithCues(CueSequence cues, uint32_t rate = 44100)
    {
        std::vector<CuePointSpec> points;
        std::string list;
        for (size_t i = 0; i < cues.size(); ++i) {
            // The id, counted from 1, ties a cue point to its length and label, which are stored
            // in chunks of their own. Points are written in the order given, unsorted, so a test
            // can check what the reader does with the order.
            const auto id = static_cast<uint32_t>(i + 1);
            points.push_back({id, static_cast<uint32_t>(cues[i].Begin)});
            list += LtxtChunk(id, static_cast<uint32_t>(cues[i].Length), "rgn ") + LablChunk(id, cues[i].Label);
        }
        WavBuilder b;
        b.Fmt({.rate = rate}).Data(SampleBytes(4000));
        // Without cues the file gets no cue chunk at all, not an empty one. The chunks follow the
        // sample data, so they do not move where the data ends.
        if (!cues.empty()) b.Add(CueChunk(points) + ListChunk("adtl", list));
        b.WriteTo(path);
    }

    // The high limit keeps the reader from cutting off cues, whatever capacity the workspace has.
    std::vector<CUEARRAY> CuesInFile() { return ReadWavCueFile(path, {.MaxCues = 100000}).Cues; }

    static std::vector<std::string> Labels(CueSequence cues)
    {
        std::vector<std::string> labels;
        for (const auto& c : cues) labels.push_back(c.Label.str());
        return labels;
    }
    static std::vector<int32_t> Begins(CueSequence cues)
    {
        std::vector<int32_t> begins;
        for (const auto& c : cues) begins.push_back(c.Begin);
        return begins;
    }
};

TEST_F(WavCueCommandsTest, ReadReplacesTheListSortedAndReports)
{
    // No FinishStep() here, so the old list does not count as edited and is replaced without a
    // question.
    ws.ReplaceCueList({Cue(1, "old")});
    WriteFileWithCues({Cue(300, "c"), Cue(200, "b"), Cue(100, "a")}, 48000);
    commands.ReadCueList(path);
    EXPECT_EQ(Labels(state.CueArray()), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(state.ListSampleRate(), 48000);
    EXPECT_EQ(state.WavFormat.SamplesPerSec, 48000u);
    // The RIFF header takes 12 bytes, the format chunk 24, the data chunk's header 8 and the
    // samples 4000, so the data ends at 4044.
    EXPECT_EQ(state.DataEndOffset, 12u + 24 + 8 + 4000);
    EXPECT_EQ(ui.statuses, (std::vector<std::string>{"Sorting the cue list, please wait...",
                                                     "3 Cues have been loaded from 'take1.wav'"}));
    EXPECT_EQ(ui.refreshCount, 1);
    EXPECT_FALSE(ws.CueListEdited());

    // A file without cues is a successful read: it empties the list and reports 0, where a failed
    // read would keep the list.
    WriteFileWithCues({});
    commands.ReadCueList(path);
    EXPECT_TRUE(state.CueArray().empty());
    EXPECT_EQ(ui.LastStatus(), "0 Cues have been loaded from 'take1.wav'");
}

TEST_F(WavCueCommandsTest, ReadAsksBeforeDiscardingEdits)
{
    WriteFileWithCues({Cue(100, "file")});
    ws.ReplaceCueList({Cue(1, "mine")});
    ws.FinishStep("Edit");
    // The answers are used in order: the first read is refused and must leave list and display
    // alone, the second goes ahead and clears the edited mark.
    ui.answers = {MessageAnswer::No, MessageAnswer::Yes};
    commands.ReadCueList(path);
    EXPECT_EQ(Labels(state.CueArray()), (std::vector<std::string>{"mine"}));
    EXPECT_EQ(ui.refreshCount, 0);
    commands.ReadCueList(path);
    EXPECT_EQ(Labels(state.CueArray()), (std::vector<std::string>{"file"}));
    EXPECT_FALSE(ws.CueListEdited());
}

TEST_F(WavCueCommandsTest, FailedReadShowsTheErrorAndKeepsTheList)
{
    // The file begins with four other letters than "RIFF", so reading fails before there is
    // anything to take over. List and rate stay, and no status claims a success.
    WriteFileBytes(path, "wvpk" + std::string(40, '\1'));
    ws.ReplaceCueList({Cue(1, "mine")});
    ws.SetListSampleRate(22050);
    commands.ReadCueList(path);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].message, (UserMessage{"Cannot find 'RIFF' chunk.", "Error in RIFF file", MessageIcon::Error}));
    EXPECT_EQ(Labels(state.CueArray()), (std::vector<std::string>{"mine"}));
    EXPECT_EQ(state.ListSampleRate(), 22050);
    EXPECT_TRUE(ui.statuses.empty());
    EXPECT_EQ(ui.refreshCount, 1);  // re-rendered in every case
}

// Times in a file without channels or without a rate cannot be computed;
// such a file is refused like any other broken header, for reading and for
// writing alike.
TEST_F(WavCueCommandsTest, HeaderWithoutChannelsOrRateIsInvalid)
{
    for (const FmtSpec format : {FmtSpec{.channels = 0}, FmtSpec{.rate = 0}}) {
        WavBuilder().Fmt(format).Data(SampleBytes(400)).Add(CueChunk({{1, 10, 10}})).WriteTo(path);
        // Kept to show that the refused write did not touch the file.
        const std::string before = ReadFileBytes(path);
        ws.ReplaceCueList({Cue(1, "mine")});
        ws.SetListSampleRate(22050);
        // The fake interface lives through both rounds of the loop. Without clearing, the second
        // round would also count the messages of the first.
        ui.messages.clear();
        commands.ReadCueList(path);
        commands.WriteCueList(path);
        EXPECT_EQ(ui.MessageTexts(), (std::vector<std::string>{"Invalid WAV file header.", "Invalid WAV file header."}));
        EXPECT_EQ(Labels(state.CueArray()), (std::vector<std::string>{"mine"}));
        EXPECT_EQ(state.ListSampleRate(), 22050);
        EXPECT_EQ(ReadFileBytes(path), before);
    }
}

TEST_F(WavCueCommandsTest, ReadMarksLabelsWithThePrefixAndDropsDuplicates)
{
    // Covers the cases of marking: a plain label gets "<JD> " in front, one with somebody's mark
    // keeps it, and an empty label becomes the mark alone. The fourth cue repeats the first and is
    // dropped, so 3 of 4 remain.
    WriteFileWithCues({Cue(1, "Intro"), Cue(2, "<MK> Verse"), Cue(3, ""), Cue(1, "Intro")});
    state.settings.UsePrefix = true;
    state.settings.Prefix = "JD";
    EXPECT_EQ(commands.ReadWavCues(path, 0, false), 3);
    EXPECT_EQ(Labels(state.CueArray()), (std::vector<std::string>{"<JD> Intro", "<MK> Verse", "<JD> "}));

    state.settings.DeleteDuplicateCues = false;
    state.settings.UsePrefix = false;
    // With elimination off the repeated cue counts as well. The list then holds 4 cues and not 3 +
    // 4, so reading replaces what was there.
    EXPECT_EQ(commands.ReadWavCues(path, 0, false), 4);
    EXPECT_EQ(commands.ReadWavCues(path, 0, true), 4);
    EXPECT_EQ(state.CueCount(), 4);  // counting leaves the list alone
}

TEST_F(WavCueCommandsTest, ReadShowsTheCapacityWarning)
{
    // The third cue does not fit. The first two are still loaded, and the status gives the number
    // loaded while the message names both.
    state.MaxCues = 2;
    WriteFileWithCues({Cue(1, "a"), Cue(2, "b"), Cue(3, "c")});
    commands.ReadCueList(path);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].message,
              (UserMessage{"Only 2 of 3 Cue points could be read.", "Warning", MessageIcon::Information}));
    EXPECT_EQ(state.CueCount(), 2);
    EXPECT_EQ(ui.LastStatus(), "2 Cues have been loaded from 'take1.wav'");
}

TEST_F(WavCueCommandsTest, WriteMergesTheFileCuesBehindTheList)
{
    WriteFileWithCues({});
    state.AudioFileName = path;
    ws.ReplaceCueList({Cue(10, "a"), Cue(20, "b"), Cue(30, "c")});
    ws.SetListSampleRate(44100);
    ws.FinishStep("Edit");
    commands.WriteCueList(path);
    EXPECT_EQ(ui.LastStatus(), "3 Cues (3 new + 0 existing) have been written to 'take1.wav'");
    EXPECT_FALSE(ws.CueListEdited());
    EXPECT_EQ(ui.titles.back(), "take1.wav - MarkerSmith 1.7");

    // One cue dropped from the list stays in the file; the list itself is
    // not changed by the merge.
    ws.ReplaceCueList({Cue(10, "a"), Cue(40, "d")});
    commands.WriteCueList(path);
    EXPECT_EQ(ui.LastStatus(), "4 Cues (2 new + 2 existing) have been written to 'take1.wav'");
    EXPECT_EQ(Labels(CuesInFile()), (std::vector<std::string>{"a", "d", "b", "c"}));
    EXPECT_EQ(state.CueCount(), 2);
    EXPECT_TRUE(ui.messages.empty());
}

// A list read from the file is the file's cues, written back as they are whatever the setting;
// a list from elsewhere that holds the same cues doubles them when duplicate elimination is off.
TEST_F(WavCueCommandsTest, DuplicateEliminationDecidesForListsFromElsewhere)
{
    WriteFileWithCues({Cue(1, "a"), Cue(2, "b"), Cue(3, "c"), Cue(4, "d"), Cue(5, "e")});
    commands.ReadCueList(path);
    EXPECT_EQ(commands.WriteWavCues(path, false), 5);
    EXPECT_EQ(CuesInFile().size(), 5u);
    state.settings.DeleteDuplicateCues = false;
    EXPECT_EQ(commands.WriteWavCues(path, false), 5);
    EXPECT_EQ(CuesInFile().size(), 5u);

    // The same cues, but handed in as a new list, so they no longer count as the ones read from
    // this file. With elimination off the 5 from the list and the 5 in the file are all written,
    // which makes 10.
    ws.ReplaceCueList(state.CueArray().ToVector());
    EXPECT_EQ(commands.WriteWavCues(path, false), 10);
    EXPECT_EQ(CuesInFile().size(), 10u);
}

TEST_F(WavCueCommandsTest, RemovingFirstThenWritingLeavesExactlyTheList)
{
    WriteFileWithCues({Cue(1, "old one"), Cue(2, "old two")});
    ws.ReplaceCueList({Cue(7, "new")});
    // The Yes is for deleting. Without that step the write would keep the two old cues behind the
    // new one.
    ui.answers = {MessageAnswer::Yes};
    commands.DeleteCueList(path);
    commands.WriteCueList(path);
    EXPECT_EQ(Labels(CuesInFile()), (std::vector<std::string>{"new"}));
    EXPECT_EQ(ui.statuses, (std::vector<std::string>{"2 Cues have been deleted from 'take1.wav'",
                                                     "1 Cues (1 new + 0 existing) have been written to 'take1.wav'"}));
}

TEST_F(WavCueCommandsTest, ListPositionsAreConvertedToTheFileRate)
{
    // List positions double from 44100 to 88200 Hz: 44100 becomes 88200, 7 becomes 14 and the
    // length 3 becomes 6. The file's own cue at 1001 is already in the file's rate and must not be
    // converted.
    WriteFileWithCues({Cue(1001, "file")}, 88200);
    ws.ReplaceCueList({Cue(44100, "one", 3), Cue(7, "seven", 5)});
    ws.SetListSampleRate(44100);
    ASSERT_EQ(commands.WriteWavCues(path, false), 3);
    const auto doubled = CuesInFile();
    EXPECT_EQ(Begins(doubled), (std::vector<int32_t>{88200, 14, 1001}));
    EXPECT_EQ(doubled[0].Length, 6);
    EXPECT_EQ(state.CueArray()[0].Begin, 44100);  // the list keeps its own rate

    WriteFileWithCues({}, 48000);
    // The list still has the rate of 44100 set above, since replacing the cues does not change it.
    // Cutting off instead of rounding would put the second cue at 48.
    ws.ReplaceCueList({Cue(1, "a", 1), Cue(45, "b")});
    ASSERT_EQ(commands.WriteWavCues(path, false), 2);
    EXPECT_EQ(Begins(CuesInFile()), (std::vector<int32_t>{1, 49}));  // 1.088 and 48.98 to the nearest

    // A list whose rate was never set is written as it stands.
    WriteFileWithCues({}, 48000);
    // Rate 0 means unknown, so there is nothing to convert from. Taken as 44100 Hz, the position
    // 500 would have become 544.
    ws.SetListSampleRate(0);
    ws.ReplaceCueList({Cue(500, "a")});
    ASSERT_EQ(commands.WriteWavCues(path, false), 1);
    EXPECT_EQ(Begins(CuesInFile()), (std::vector<int32_t>{500}));
}

TEST_F(WavCueCommandsTest, ListAndFileCuesTogetherMustFitTheCapacity)
{
    std::vector<CUEARRAY> list;
    for (int i = 0; i < 990; ++i) list.push_back(Cue(i, "cue " + std::to_string(i)));
    // The file holds the list's first 20 cues again, yet they count in full: 990 + 20 is 1010, 10
    // over the capacity of 1000. The check is made before duplicates are dropped, and before the
    // file is changed.
    WriteFileWithCues(std::vector<CUEARRAY>(list.begin(), list.begin() + 20));
    const std::string before = ReadFileBytes(path);
    ws.ReplaceCueList(list);
    commands.WriteCueList(path);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].message, ErrorMessage("Maximum number of Cue points (1000) exceeded by 10 - can't proceed!"));
    EXPECT_EQ(ReadFileBytes(path), before);
    EXPECT_EQ(state.CueCount(), 990);
    EXPECT_TRUE(ui.statuses.empty());
}

TEST_F(WavCueCommandsTest, FileCuesGetTheOwnerMarkWhenWrittenBack)
{
    // Only cues coming from the file are marked on writing, and only if they have no mark yet. The
    // list's own "mine" goes out as it stands.
    WriteFileWithCues({Cue(5, "Chorus"), Cue(6, "<AB> Bridge")});
    state.settings.UsePrefix = true;
    state.settings.Prefix = "JD";
    ws.ReplaceCueList({Cue(1, "mine")});
    ASSERT_EQ(commands.WriteWavCues(path, false), 3);
    EXPECT_EQ(Labels(CuesInFile()), (std::vector<std::string>{"mine", "<JD> Chorus", "<AB> Bridge"}));
}

TEST_F(WavCueCommandsTest, NothingToWriteOrAFailedWriteReportsNoSuccess)
{
    WriteFileWithCues({});
    // An empty list is no error: the result is -1, without a message.
    EXPECT_EQ(commands.WriteWavCues(path, false), -1);
    EXPECT_TRUE(ui.messages.empty());

    WriteFileWithCues({Cue(5, "file")});
    const std::string before = ReadFileBytes(path);
    ws.ReplaceCueList({Cue(1, "a")});
    ws.FinishStep("Edit");
    // Makes one step of the write fail: a value other than 0 is taken as the error of that step,
    // and 0 lets the others run. The hook is not part of the fixture, so it is removed right after
    // the write; left in place it would fail later writes too.
    SetCueWriteStepHook([](CueWriteStep step) { return step == CueWriteStep::Flush ? EIO : 0; });
    commands.WriteCueList(path);
    SetCueWriteStepHook(nullptr);
    EXPECT_EQ(ui.MessageTexts(), (std::vector<std::string>{"Can't write to wav file '" + path +
                                                           "' (Input/output error); the file was not changed."}));
    EXPECT_EQ(ReadFileBytes(path), before);
    EXPECT_TRUE(ui.statuses.empty());
    // The edits are not in the file, so the list must still count as edited, or a later read would
    // discard them without asking.
    EXPECT_TRUE(ws.CueListEdited());
}

// A position before the start of the audio would be stored as an offset hours past its end.
TEST_F(WavCueCommandsTest, ListWithANegativePositionIsNotWritten)
{
    WriteFileWithCues({Cue(5, "file")});
    const std::string before = ReadFileBytes(path);
    // Two cues are out of range, and the message names the first, counted from 1. Stored in the
    // file's unsigned 32 bits, -441 would become 4294966855, about 27 hours at 44100 Hz.
    ws.ReplaceCueList({Cue(10, "fine"), Cue(-441, "hand-edited"), Cue(-3, "also")});
    ws.FinishStep("Edit");
    commands.WriteCueList(path);
    EXPECT_EQ(ui.MessageTexts(), (std::vector<std::string>{"Cue 2 begins before the start of the audio (-441); the Cue "
                                                           "List was not written to '" + path + "'."}));
    EXPECT_EQ(ReadFileBytes(path), before);
    EXPECT_TRUE(ui.statuses.empty());
    EXPECT_TRUE(ws.CueListEdited());
}

TEST_F(WavCueCommandsTest, DeleteAsksFirstAndLeavesTheListAlone)
{
    WriteFileWithCues({Cue(1, "a"), Cue(2, "b")});
    ws.ReplaceCueList({Cue(9, "mine")});
    ws.FinishStep("Edit");
    const std::string before = ReadFileBytes(path);

    ui.answers = {MessageAnswer::No};
    commands.DeleteCueList(path);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].message, (UserMessage{"Are you sure you want to delete the Cue List from the selected WAV file?",
                                                   "Warning", MessageIcon::Warning}));
    EXPECT_EQ(ui.messages[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(ReadFileBytes(path), before);

    ui.answers = {MessageAnswer::Yes};
    commands.DeleteCueList(path);
    EXPECT_EQ(ui.LastStatus(), "2 Cues have been deleted from 'take1.wav'");
    EXPECT_TRUE(CuesInFile().empty());
    // The cue data is really removed from the file, which gets shorter, and not just emptied in
    // place.
    EXPECT_LT(ReadFileBytes(path).size(), before.size());
    EXPECT_EQ(Labels(state.CueArray()), (std::vector<std::string>{"mine"}));
    // Deleting from the file saves nothing of the list, so its edited mark stays.
    EXPECT_TRUE(ws.CueListEdited());

    // A file without cue points is not touched.
    WriteFileWithCues({});
    const std::string plain = ReadFileBytes(path);
    ui.answers = {MessageAnswer::Yes};
    commands.DeleteCueList(path);
    EXPECT_EQ(ui.LastStatus(), "0 Cues have been deleted from 'take1.wav'");
    EXPECT_EQ(ReadFileBytes(path), plain);
}

}  // namespace
}  // namespace ms
