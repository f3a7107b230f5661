// The list's undo history: the history on its own (merging, the saved
// place, a new audio file, the memory bound), and random sequences of the
// program's commands (edits, generation, offsets, reads, loads, writes,
// saves, undo, redo and another audio file) checked against what the
// person must be able to rely on after each of them.

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>

#include "app/list_history.h"
#include "app/program.h"
#include "fake_ui.h"
#include "list_dump.h"
#include "files/cue_list_file.h"
#include "temp_folder.h"
#include "wav_builder.h"

namespace ms::test {
namespace {

constexpr int32_t kRate = 44100;

ListStep Step(std::string name, StepMerge merge = {}, bool unedited = false)
{
    return {std::move(name), {}, merge, unedited};
}

// A revert that changes nothing: the history alone is under test.
const ListHistory::Revert kSame = [](ListStep step) { return step; };

TEST(ListHistory, MergesRepeatedStepsOfOneFieldButNotAcrossAnUneditedPlace)
{
    ListHistory history;
    const StepMerge begin{StepMerge::Field::Begin, 2};
    history.Push(Step("Read", {}, true), -1, 0);
    history.Push(Step("Step Begin of Cue 3", begin), 2, 2);
    history.Push(Step("Step Begin of Cue 3", begin), 2, 2);
    EXPECT_EQ(history.StepCount(), 2u);
    history.Saved();
    history.Push(Step("Step Begin of Cue 3", begin), 2, 2);
    EXPECT_EQ(history.StepCount(), 3u) << "a step after the write merged into one before it";
    EXPECT_TRUE(history.Edited());
    EXPECT_EQ(history.Undo(kSame), 2);
    EXPECT_FALSE(history.Edited());
}

TEST(ListHistory, AnotherFileKeepsTheMarkAndAllowsNoUndoIntoIt)
{
    struct Case {
        const char* name;
        bool edited;
        bool listEmpty;
        bool markAfterUndoingTheRead;
    };
    const Case cases[] = {
        {"an unedited list of the old file", false, false, true},
        {"an edited list", true, false, true},
        {"an empty list", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ListHistory history;
        history.Push(Step("Read", {}, true), -1, 0);
        if (c.edited) history.Push(Step("Change Label of Cue 1"), 0, 0);
        history.StartAnew(c.listEmpty);
        EXPECT_FALSE(history.CanUndo());
        EXPECT_EQ(history.Edited(), c.edited);
        history.Push(Step("Read", {}, true), -1, 0);
        EXPECT_FALSE(history.Edited());
        history.Undo(kSame);
        EXPECT_EQ(history.Edited(), c.markAfterUndoingTheRead);
    }
}

TEST(ListHistory, DiscardedEditsShowUneditedUntilTheHistoryMoves)
{
    ListHistory history;
    history.Push(Step("Add Cue 1"), -1, 0);
    history.EditsDiscarded();
    EXPECT_FALSE(history.Edited());
    history.Push(Step("Load Cue List file", {}, true), 0, 0);
    EXPECT_FALSE(history.Edited());
    history.Undo(kSame);
    EXPECT_TRUE(history.Edited()) << "the discarded edits came back unmarked";
}

TEST(ListHistory, DropsItsOldestStepsBeyondItsBoundAndStillUndoesTheRest)
{
    ListHistory history(64 * 1024);
    const std::string label(1000, 'x');
    history.Push(Step("Read", {}, true), -1, 0);
    for (int k = 0; k < 200; ++k) {
        ListStep step = Step("Change Label of Cue 1");
        step.changes.push_back({CueChange::Kind::Update, 0, CUEARRAY{0, 0, 0, label, "", "rgn"}});
        history.Push(std::move(step), 0, 0);
    }
    EXPECT_LE(history.Bytes(), size_t{64 * 1024});
    EXPECT_LT(history.StepCount(), 200u);
    EXPECT_GT(history.StepCount(), 10u);
    size_t undone = 0;
    while (history.Undo(kSame)) ++undone;
    EXPECT_EQ(undone, history.StepCount());
    EXPECT_TRUE(history.Edited()) << "the read's place was dropped: no step leads back to it";
}

class HistoryPropertyTest : public ::testing::Test {
protected:
    FakeUi ui;
    Program program{ui};
    TempFolder folder;
    std::vector<std::string> wavs;
    std::string clt;

    // The list at each place of the history as it was last seen there.
    std::map<size_t, std::string> seen;
    // Lists the person has in a file of the current audio file's history:
    // read, loaded, written or saved. An unmarked list must be one of them.
    std::set<std::string> inFiles;
    // The list as the current audio file was selected, when it was unmarked.
    std::optional<std::string> unmarkedAtSelection;

    void SetUp() override
    {
        for (const char* name : {"take1.wav", "take2.wav"})
            wavs.push_back(WavBuilder()
                               .Fmt()
                               .Data(SampleBytes(size_t{4 * kRate} * 4))
                               .Add(CueChunk({{1, kRate, kRate}, {2, 2 * kRate, 2 * kRate}}))
                               .Add(ListChunk("adtl", LablChunk(1, name) + LtxtChunk(2, 900, "trak")))
                               .WriteTo(folder.File(name)));
        clt = folder.File("list.clt");
        WriteFileBytes(clt, RenderCueListFile("", 48000, {CUEARRAY{480, 0, 0, "from clt", "n", "indx"}}));
        // Selected only: the cues read when opening into an empty list are
        // Ctrl+R's step, which the dispatch tests follow.
        program.audioFile.SelectAudioFile(wavs[0]);
        FileSelected();
    }

    Workspace& ws() { return program.workspace; }
    std::string Now() { return Dump(ws().state()); }

    void FileSelected()
    {
        inFiles.clear();
        unmarkedAtSelection.reset();
        if (!ws().CueListEdited()) unmarkedAtSelection = Now();
    }
    // Runs one command; true when it was an undo or a redo.
    bool RandomCommand(std::mt19937& random);
    void Written()
    {
        if (ui.LastStatus().find("have been written") == std::string::npos) return;
        inFiles.insert(Now());
        EXPECT_FALSE(ws().CueListEdited()) << "written, yet marked";
    }
    void CheckTheMark();
};

bool HistoryPropertyTest::RandomCommand(std::mt19937& random)
{
    const auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    WorkingState& state = ws().state();
    const int count = state.CueCount();
    const int cue = count > 0 ? pick(count) : -1;
    ui.selectedCue = cue;
    state.PlaybackRate = pick(3) == 0 ? -1 : kRate;
    state.PlaybackPosition = state.PlaybackRate == -1 ? -1 : pick(4 * kRate);
    ui.answers = {MessageAnswer::Yes};
    const std::string before = Now();
    const int which = pick(14);
    switch (which) {
    case 0: program.editing.AddCueAtPlayback(); break;
    case 1: program.editing.DuplicateCue(cue); break;
    case 2: program.editing.DeleteCue(cue); break;
    case 3: program.editing.StepCueBegin(cue, pick(2) ? StepDirection::Up : StepDirection::Down, 441); break;
    case 4: program.editing.StoreCueField(cue, static_cast<CueField>(pick(3)), pick(2) ? "Chorus" : "Beat"); break;
    case 5:
        ui.generateCuesAnswers.push_back([&](GenerateCuesValues& values) {
            values.HowManyCues = std::to_string(1 + pick(5));
            values.Distance = "1";
            return true;
        });
        program.generation.GenerateCues();
        break;
    case 6:
        ui.offsetAnswers.push_back([&](OffsetValues& values) {
            values = {std::to_string(pick(1000)), OffsetUnit::Samples};
            return true;
        });
        program.generation.AddOffset();
        break;
    case 7:
        program.wavCues.ReadCueList(state.AudioFileName);
        inFiles.insert(Now());
        break;
    case 8:
        program.dispatch.OpenFileByExtension(clt);
        inFiles.insert(Now());
        break;
    case 9:
        if (count == 0) break;
        program.wavCues.WriteCueList(state.AudioFileName);
        Written();
        break;
    case 10:
        if (count == 0) break;
        ui.saveFileAnswers.push_back(folder.File("saved.clt"));
        program.cueListFile.SaveCueListFile(false);
        Written();
        break;
    case 11: {
        const std::string& wav = wavs[static_cast<size_t>(pick(2))];
        const bool another = wav != state.AudioFileName;
        program.audioFile.SelectAudioFile(wav);
        if (!another) break;
        FileSelected();
        EXPECT_FALSE(ws().history().CanUndo()) << "a step of the other file can be undone into this one";
        break;
    }
    case 12: ws().Undo(); return true;
    case 13: ws().Redo(); return true;
    }
    ui.answers.clear();
    ui.generateCuesAnswers.clear();
    ui.offsetAnswers.clear();
    ui.saveFileAnswers.clear();
    // An edit, a generation or an offset that changed the list leaves it marked, unless it is empty.
    if (which <= 6 && Now() != before && !state.CueArray().empty())
        EXPECT_TRUE(ws().CueListEdited()) << "changed by command " << which << " and not marked";
    return false;
}

void HistoryPropertyTest::CheckTheMark()
{
    const bool edited = ws().CueListEdited();
    EXPECT_EQ(ui.titles.back().find('*') != std::string::npos, edited);
    if (edited) return;
    // Unmarked: closing would lose nothing, so the list is in a file, or it is
    // the unmarked list the file was selected with, or it is empty.
    const std::string now = Now();
    EXPECT_TRUE(inFiles.contains(now) || unmarkedAtSelection == now || ws().state().CueArray().empty())
        << "an unmarked list that no file holds:\n"
        << now;
}

TEST_F(HistoryPropertyTest, RandomCommandsKeepTheMarkTruthfulAndUndoExact)
{
    for (unsigned seed : {7u, 2026u, 31337u}) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        for (int command = 0; command < 400; ++command) {
            const size_t placeBefore = ws().history().Place();
            const bool moved = RandomCommand(random);
            const ListHistory& history = ws().history();
            const size_t place = history.Place();
            // Undo and redo arrive at the list last seen at that place.
            if (moved && place != placeBefore) EXPECT_EQ(Now(), seen.at(place)) << "command " << command;
            // A new step (or another file) ends the places beyond it.
            if (!moved) seen.erase(seen.upper_bound(history.StepCount() == 0 ? 0 : placeBefore), seen.end());
            seen[place] = Now();
            CheckTheMark();
        }
        // Back to the oldest place and forward again: every list on the way
        // is the one seen there.
        const std::map<size_t, std::string> places = seen;
        while (ws().history().CanUndo()) {
            ws().Undo();
            EXPECT_EQ(Now(), places.at(ws().history().Place()));
        }
        while (ws().history().CanRedo()) {
            ws().Redo();
            EXPECT_EQ(Now(), places.at(ws().history().Place()));
        }
        ws().history().EditsDiscarded();
    }
}

}  // namespace
}  // namespace ms::test
