// Undo and redo in the window: random sequences of every kind of edit undone
// and redone completely, merging of repeated steps, the edited mark that
// follows the history's clean state, and the history's memory bound.

#include <QAction>
#include <QMessageBox>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QUndoStack>
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "files/cue_list_file.h"
#include "temp_folder.h"
#include "ui/cue_edit_panel.h"
#include "ui/list_history.h"
#include "ui/main_window.h"
#include "wav_builder.h"

namespace ms::test {
namespace {

constexpr int32_t kRate = 44100;

// The window with its two input dialogs answered by the test.
class ScriptedWindow : public MainWindow {
public:
    // The test fills these two before it runs the command; the overrides below hand them over in
    // place of a dialog.
    GenerateCuesValues generate;
    OffsetValues offset;

    bool AskGenerateCues(GenerateCuesValues& values) override
    {
        // Only these three values are replaced, so whatever else the window put into values stays.
        // AskOffset replaces the whole struct.
        values.HowManyCues = generate.HowManyCues;
        values.Distance = generate.Distance;
        values.Ranges = generate.Ranges;
        return true;
    }
    bool AskOffset(OffsetValues& values) override
    {
        values = offset;
        return true;
    }
};

// Every field of every cue, Id included, and the rate: what undo restores.
std::string Dump(const WorkingState& state)
{
    // The rate comes first because loading a list can change it without touching a cue. The
    // brackets keep empty texts visible when two dumps are compared.
    std::string text = "rate " + std::to_string(state.ListSampleRate()) + "\n";
    for (const CUEARRAY& cue : state.CueArray())
        text += std::to_string(cue.Begin) + " " + std::to_string(cue.Length) + " " + std::to_string(cue.Id) + " [" +
                cue.Label + "] [" + cue.Note + "] [" + cue.Type + "]\n";
    return text;
}

// Each test starts with a WAV of three cues already read and the Edit page in front. That read is
// itself a step on the undo stack, so undoing everything goes back past it, and tests that want
// the read list must stop there.
class ListHistoryTest : public ::testing::Test {
protected:
    // Declared before the window and so destroyed after it: the files outlive the window that has
    // them open.
    TempFolder folder;
    std::unique_ptr<ScriptedWindow> window;
    std::string wav;
    std::string clt;

    void SetUp() override
    {
        // The cues stand at 1, 2 and 3 s. Their ids leave a gap (1, 2, 7), the third has no label
        // and only the second has a length, 900 samples, so the cases differ from the start.
        wav = WavBuilder()
                  .Fmt()
                  .Data(SampleBytes(size_t{4 * kRate} * 4))
                  .Add(CueChunk({{1, kRate, kRate}, {2, 2 * kRate, 2 * kRate}, {7, 3 * kRate, 3 * kRate}}))
                  .Add(ListChunk("adtl", LablChunk(1, "Intro") + LablChunk(2, "Verse") + LtxtChunk(2, 900, "trak")))
                  .WriteTo(folder.File("take1.wav"));
        // The list file is at 48000 while the WAV is at 44100, so loading it changes the rate and
        // undo has a rate to restore.
        std::vector<CUEARRAY> cues{CUEARRAY{480, 0, 0, "from clt", "n", "indx"}, CUEARRAY{96000, 50, 0, "b", "", "rgn"}};
        clt = folder.File("list.clt");
        WriteFileBytes(clt, RenderCueListFile("", 48000, cues));

        window = std::make_unique<ScriptedWindow>();
        window->SetSettingsPath(folder.File("marksmith.ini"));
        // Discard prompts are answered Yes; any other box (an offset out of
        // range) is acknowledged.
        window->SetMessageBoxResponder([](QMessageBox& box) {
            return static_cast<int>(box.standardButtons() & QMessageBox::Yes ? QMessageBox::Yes : QMessageBox::Ok);
        });
        window->show();
        ASSERT_TRUE(QTest::qWaitFor([this] { return window->acceptDrops(); }));
        window->program().dispatch.OpenFileByExtension(wav);
        window->RunCommand(Command::Read);
        window->pages()->setCurrentWidget(window->editPage());
    }
    void TearDown() override
    {
        // Marked as unedited so that closing has no changes to ask about.
        window->workspace().state().CueListEdited = false;
        window->close();
    }

    QUndoStack& Stack() const { return *window->history()->stack(); }
    WorkingState& State() const { return window->workspace().state(); }
    // Gives -1 when the table has no current row.
    int Row() const { return window->cueTable()->currentIndex().row(); }
    QAction* Action(const char* name) const { return window->findChild<QAction*>(QString::fromLatin1(name)); }
    void Click(const char* button) { QTest::mouseClick(window->findChild<QToolButton*>(button), Qt::LeftButton); }

    void RandomEdit(std::mt19937& random);
};

// Makes one edit through the panel, the buttons, the commands or a file, with every choice drawn
// from the given generator. A choice may turn out to change nothing, such as deleting from an
// empty list, so callers must not expect one undo step per call.
void ListHistoryTest::RandomEdit(std::mt19937& random)
{
    // Gives 0 to n - 1. n must be above zero, which is why the row choice below uses max(count, 1)
    // for an empty list.
    const auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    CueEditPanel& panel = *window->editPanel();
    const int count = State().CueCount();
    // In one case out of three the selection stays where the previous edit left it.
    if (pick(3) > 0) window->cueTable()->selectRow(pick(std::max(count, 1)));
    const int32_t position = pick(5 * kRate);
    const int32_t rates[] = {-1, kRate, 48000};
    State().PlaybackRate = rates[pick(3)];
    // Rate and position are -1 together. Otherwise the position lies below 5 s at 44100, so it can
    // fall behind the end of the 4 s WAV, and with a rate of 48000 it is counted in another rate
    // than the file's.
    State().PlaybackPosition = State().PlaybackRate == -1 ? -1 : position;
    const char* steppers[] = {"UpDownCueBegin_Up", "UpDownCueBegin_Down", "UpDownCueEnd_Up", "UpDownCueEnd_Down",
                              "UpDownCueLength_Up", "UpDownCueLength_Down"};
    switch (pick(11)) {
    case 0: panel.AddCue(); break;
    case 1: panel.DuplicateCue(); break;
    case 2: panel.DeleteCue(); break;
    case 3: panel.SetBoundary(pick(2) ? CueBoundary::Begin : CueBoundary::End); break;
    case 4:
    case 5:
        // The button is drawn once and clicked one to four times, so runs of equal steps, which
        // the history merges, occur within the random sequence.
        for (int k = 1 + pick(4), which = pick(6); k > 0; --k) Click(steppers[which]);
        window->cueTable()->setFocus();
        break;
    case 6: {
        const char* texts[] = {"Basic", "Beat", "Track", "Marker", "Chorus", ""};
        window->program().editing.StoreCueField(panel.selectedCue(), static_cast<CueField>(pick(3)), texts[pick(6)]);
        break;
    }
    case 7:
        window->generate.HowManyCues = std::to_string(1 + pick(12));
        window->generate.Distance = std::to_string(1 + pick(30));
        window->generate.Ranges = pick(2) == 0;
        window->RunCommand(Command::GenerateCues);
        break;
    case 8:
        // From -50000 to 50000 samples. A large negative offset would move early cues below zero;
        // the box this brings up is acknowledged by the responder from SetUp.
        window->offset = {std::to_string(pick(100001) - 50000), OffsetUnit::Samples};
        window->RunCommand(Command::AddOffset);
        break;
    case 9: window->RunCommand(Command::Read); break;
    case 10: window->program().dispatch.OpenFileByExtension(clt); break;
    }
}

TEST_F(ListHistoryTest, ThreeHundredRandomEditsUndoneAndRedoneCompletely)
{
    // The second seed goes on from the list the first one left after its redo, so it does not
    // start from the freshly read file.
    for (unsigned seed : {11u, 2026u}) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        // The stack already holds the read from SetUp, and for the second seed the first one's
        // steps too. Undo must stop at this index, not at the bottom.
        const int startIndex = Stack().index();
        const std::string original = Dump(State());
        const bool originalMark = State().CueListEdited;
        // Stays -1 until an edit really pushes a step; edits before that leave the stack's index
        // at startIndex.
        int originalRow = -1;
        int finalRow = -1;
        for (int edit = 0; edit < 300; ++edit) {
            const int row = Row();
            RandomEdit(random);
            // Undo restores the row selected before the first step and redo
            // the one after the last.
            if (originalRow == -1 && Stack().index() > startIndex) originalRow = row;
            if (Stack().index() > startIndex) finalRow = Row();
        }
        const std::string edited = Dump(State());
        const bool editedMark = State().CueListEdited;
        ASSERT_NE(edited, original) << "the edits changed nothing";
        // Every kind of edit took part (names cut before " Cue ").
        std::set<std::string> kinds;
        for (int k = startIndex; k < Stack().count(); ++k) {
            const QString name = Stack().text(k);
            // "Change Label of Cue 3" becomes "Change Label of", and "Load Cue List file" becomes
            // "Load". "Generate Cues" has no " Cue " with a space after it and stays whole.
            kinds.insert(name.left(name.lastIndexOf(" Cue ") > 0 ? name.lastIndexOf(" Cue ") : name.size()).toStdString());
        }
        // The sets must be equal, so a kind that never occurred fails as much as an unexpected
        // one. The length buttons are clicked too, so the names of their steps have to be among
        // these.
        EXPECT_EQ(kinds, (std::set<std::string>{"Add", "Add Offset", "Change Label of", "Change Note of",
                                                "Change Type of", "Delete", "Duplicate", "Generate Cues",
                                                "Load", "Read", "Set Begin of", "Set End of",
                                                "Step Begin of", "Step End of"}));

        while (Stack().index() > startIndex) Action("MenuUndo")->trigger();
        EXPECT_EQ(Dump(State()), original);
        // Checked apart from the dump, because the same cues can be marked edited or not,
        // depending on where the clean state lies.
        EXPECT_EQ(State().CueListEdited, originalMark);
        EXPECT_EQ(Row(), originalRow);

        while (Stack().canRedo()) Action("MenuRedo")->trigger();
        EXPECT_EQ(Dump(State()), edited);
        EXPECT_EQ(State().CueListEdited, editedMark);
        EXPECT_EQ(Row(), finalRow);
        EXPECT_EQ(window->windowTitle().contains('*'), editedMark);
    }
}

TEST_F(ListHistoryTest, RepeatedStepsOfOneFieldAreOneUndoStep)
{
    window->cueTable()->selectRow(1);
    const std::string before = Dump(State());
    for (int k = 0; k < 5; ++k) Click("UpDownCueBegin_Up");
    // Each click moves the begin by 441 samples, 10 ms at 44100: 88200 + 5 * 441 = 90405.
    EXPECT_EQ(State().CueArray()[1].Begin, 2 * kRate + 5 * 441);
    EXPECT_EQ(Action("MenuUndo")->text(), "&Undo Step Begin of Cue 2");
    Click("UpDownCueEnd_Up");
    // Stepping another field of the same cue starts a step of its own.
    EXPECT_EQ(Action("MenuUndo")->text(), "&Undo Step End of Cue 2");

    Action("MenuUndo")->trigger();
    EXPECT_EQ(Action("MenuUndo")->text(), "&Undo Step Begin of Cue 2");
    EXPECT_EQ(Action("MenuRedo")->text(), "&Redo Step End of Cue 2");
    Action("MenuUndo")->trigger();
    // This single undo took back all five clicks on the begin.
    EXPECT_EQ(Dump(State()), before);
    EXPECT_EQ(Action("MenuUndo")->text(), "&Undo Read Cue List");
    EXPECT_EQ(window->windowTitle(), "take1.wav - MarkerSmith 1.7");
}

TEST_F(ListHistoryTest, TheMarkFollowsTheCleanStateAndWritingKeepsTheHistory)
{
    window->cueTable()->selectRow(0);
    // The index counts from 0 while the menu text counts from 1, so index 0 appears as "Cue 1".
    window->program().editing.DeleteCue(0);
    EXPECT_EQ(Action("MenuUndo")->text(), "&Undo Delete Cue 1");
    EXPECT_EQ(window->windowTitle(), "take1.wav* - MarkerSmith 1.7");
    window->RunCommand(Command::Write);
    EXPECT_EQ(window->windowTitle(), "take1.wav - MarkerSmith 1.7");
    ASSERT_TRUE(Action("MenuUndo")->isEnabled()) << "writing cleared the history";

    // Back before the write: edited; forward to it again: not.
    Action("MenuUndo")->trigger();
    EXPECT_EQ(State().CueCount(), 3);
    EXPECT_EQ(State().CueArray()[0].Label, "Intro");
    // The list again holds "Intro", but the file was written without it, so the mark must show
    // although the list equals the one first read.
    EXPECT_EQ(window->windowTitle(), "take1.wav* - MarkerSmith 1.7");
    Action("MenuRedo")->trigger();
    EXPECT_EQ(window->windowTitle(), "take1.wav - MarkerSmith 1.7");
}

TEST_F(ListHistoryTest, UndoingALoadGivesBackTheListAndRateBeforeIt)
{
    window->program().editing.StoreCueField(0, CueField::Label, "mine");
    const std::string edited = Dump(State());
    window->program().dispatch.OpenFileByExtension(clt);
    EXPECT_EQ(State().ListSampleRate(), 48000);
    // A loaded list counts as unedited, even though the list it replaced had a change.
    EXPECT_EQ(window->windowTitle(), "take1.wav - MarkerSmith 1.7");
    EXPECT_EQ(Action("MenuUndo")->text(), "&Undo Load Cue List file");
    Action("MenuUndo")->trigger();
    EXPECT_EQ(Dump(State()), edited);
    EXPECT_EQ(State().ListSampleRate(), kRate);
    // The restored list has the label "mine", which was never written, so the mark returns with
    // it.
    EXPECT_EQ(window->windowTitle(), "take1.wav* - MarkerSmith 1.7");
}

TEST_F(ListHistoryTest, TheHistoryDropsItsOldestStepsBeyondItsBound)
{
    ListHistory& history = *window->history();
    const size_t bound = 64 * 1024;
    history.SetLimit(bound);
    const std::string label(1000, 'x');
    // 200 labels of over 1000 bytes each cannot fit into 65536 bytes, so old steps must go. The
    // number at the end tells which step a label came from.
    for (int k = 0; k < 200; ++k)
        window->program().editing.StoreCueField(0, CueField::Label, label + std::to_string(k));
    EXPECT_LE(history.Bytes(), bound);
    EXPECT_LT(Stack().count(), 200);
    // The exact count depends on what a step takes in memory, so only a range is tested. More than
    // 10 also shows that these changes are not merged into one step.
    EXPECT_GT(Stack().count(), 10);

    // What is left still undoes exactly, down to the oldest step kept.
    int undone = 0;
    while (Stack().canUndo()) {
        Action("MenuUndo")->trigger();
        ++undone;
    }
    // Each undo goes back one label: if 30 steps were kept, undoing them leads from number 199 to
    // 169.
    EXPECT_EQ(State().CueArray()[0].Label, label + std::to_string(199 - undone));
    EXPECT_TRUE(State().CueListEdited) << "the read list's state was dropped: no step leads back to it";
    while (Stack().canRedo()) Action("MenuRedo")->trigger();
    EXPECT_EQ(State().CueArray()[0].Label, label + "199");
}

}  // namespace
}  // namespace ms::test
