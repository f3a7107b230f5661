// Undo and redo in the window: the Edit menu's entries name their step,
// repeated steps merge, the title's mark follows the history, a history
// belongs to one audio file, and text typed but not stored is stored first.

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "files/cue_list_file.h"
#include "list_dump.h"
#include "riff/wav_cue_reader.h"
#include "temp_folder.h"
#include "ui/edit/cue_edit_panel.h"
#include "ui/window/main_window.h"
#include "wav_builder.h"

namespace ms::test {
namespace {

// Sample rate of the WAV files built here, so a position of n * kRate lies n seconds in. The cue
// list file uses 48000 instead, which lets a test tell whose rate the list has taken.
constexpr int32_t kRate = 44100;

// The window with its two input dialogs answered by the test.
class ScriptedWindow : public MainWindow {
public:
    GenerateCuesValues generate;
    OffsetValues offset;

    // Returning true stands for a confirmed dialog, so no modal window opens to block the test.
    // The three fields are copied one by one, and whatever else the caller put into `values` stays
    // as it was.
    bool AskGenerateCues(GenerateCuesValues& values, const PreviewSilenceCues&) override
    {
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

// Gives each test a shown window with take1.wav selected and its three cues read, so the history
// starts with the step "Read Cue List" and the title is unmarked. The tests then drive the real
// buttons, menu entries and fields, and compare the list, the entries' texts and the title after
// each move through the history.
class ListHistoryTest : public ::testing::Test {
protected:
    // Declared before the window and so destroyed after it: the window is gone before the folder
    // that holds its files and settings.
    TempFolder folder;
    std::unique_ptr<ScriptedWindow> window;
    std::string wav;
    std::string clt;

    void SetUp() override
    {
        // Four seconds of samples at four bytes a frame, with cues at 1, 2 and 3 seconds. The ids
        // 1, 2 and 7 leave a gap, and cue 7 has neither label nor length.
        wav = WavBuilder()
                  .Fmt()
                  .Data(SampleBytes(size_t{4 * kRate} * 4))
                  .Add(CueChunk({{1, kRate, kRate}, {2, 2 * kRate, 2 * kRate}, {7, 3 * kRate, 3 * kRate}}))
                  .Add(ListChunk("adtl", LablChunk(1, "Intro") + LablChunk(2, "Verse") + LtxtChunk(2, 900, "trak")))
                  .WriteTo(folder.File("take1.wav"));
        // At the list's own rate of 48000 these begin at 10 ms (480) and at 2 s (96000).
        std::vector<CUEARRAY> cues{CUEARRAY{480, 0, 0, "from clt", "n", "indx"}, CUEARRAY{96000, 50, 0, "b", "", "rgn"}};
        clt = folder.File("list.clt");
        WriteFileBytes(clt, RenderCueListFile("", 48000, cues));

        window = std::make_unique<ScriptedWindow>();
        // Set before the window is shown, so that this run's settings stay in the test's folder.
        window->SetSettingsPath(folder.File("marksmith.ini"));
        // Discard prompts are answered Yes; any other box (an offset out of
        // range) is acknowledged.
        window->SetMessageBoxResponder([](QMessageBox& box) {
            return static_cast<int>(box.standardButtons() & QMessageBox::Yes ? QMessageBox::Yes : QMessageBox::Ok);
        });
        window->show();
        // The window starts to accept drops some time after show(), which serves here as the sign
        // that it is ready. If that doesn't happen in time, the fatal failure keeps the test body
        // from running.
        ASSERT_TRUE(QTest::qWaitFor([this] { return window->acceptDrops(); }));
        // Opening the audio file just selects it; it is the Read command that fills the list and
        // makes the first undo step.
        window->program().dispatch.OpenFileByExtension(wav);
        window->RunCommand(Command::Read);
        window->pages()->setCurrentWidget(window->editPage());
    }
    void TearDown() override
    {
        // Drops the edited state so that close() has nothing to ask. A test may have left a
        // responder that answers No and refers to a local variable of its finished body.
        window->workspace().history().EditsDiscarded();
        window->close();
    }

    WorkingState& State() const { return window->workspace().state(); }
    int Row() const { return window->cueTable()->currentIndex().row(); }
    // Looks the action up by object name, not by caption, since the captions change with the
    // history. An unknown name gives nullptr, which the tests dereference.
    QAction* Action(const char* name) const { return window->findChild<QAction*>(QString::fromLatin1(name)); }
    void Click(const char* button) { QTest::mouseClick(window->findChild<QToolButton*>(button), Qt::LeftButton); }

};

TEST_F(ListHistoryTest, RepeatedStepsOfOneFieldAreOneUndoStep)
{
    window->cueTable()->selectRow(1);
    const std::string before = Dump(State());
    // Each click moves Begin by 441 samples, 10 ms at 44100 Hz, so five clicks take it from 88200
    // to 90405.
    for (int k = 0; k < 5; ++k) Click("UpDownCueBegin_Up");
    EXPECT_EQ(State().CueArray()[1].Begin, 2 * kRate + 5 * 441);
    EXPECT_EQ(Action("MenuUndo")->text(), "&Undo Step Begin of Cue 2");
    // A step of another field ends the run: End gets an undo step of its own instead of joining
    // Begin's.
    Click("UpDownCueEnd_Up");
    EXPECT_EQ(Action("MenuUndo")->text(), "&Undo Step End of Cue 2");

    Action("MenuUndo")->trigger();
    EXPECT_EQ(Action("MenuUndo")->text(), "&Undo Step Begin of Cue 2");
    EXPECT_EQ(Action("MenuRedo")->text(), "R&edo Step End of Cue 2");
    // One undo takes back all five clicks, and the dump shows that nothing else in the list
    // differs either.
    Action("MenuUndo")->trigger();
    EXPECT_EQ(Dump(State()), before);
    EXPECT_EQ(Action("MenuUndo")->text(), "&Undo Read Cue List");
    EXPECT_EQ(window->windowTitle(), "take1.wav - MarkerSmith 1.7");
}

TEST_F(ListHistoryTest, TheMarkFollowsTheCleanStateAndWritingKeepsTheHistory)
{
    window->cueTable()->selectRow(0);
    window->program().editing.DeleteCue(0);
    EXPECT_EQ(Action("MenuUndo")->text(), "&Undo Delete Cue 1");
    EXPECT_EQ(window->windowTitle(), "take1.wav* - MarkerSmith 1.7");
    // The write makes the present state, with two cues, the clean one. The mark then depends on
    // where the history stands relative to this point, not on whether there are steps to undo.
    window->RunCommand(Command::Write);
    EXPECT_EQ(window->windowTitle(), "take1.wav - MarkerSmith 1.7");
    ASSERT_TRUE(Action("MenuUndo")->isEnabled()) << "writing cleared the history";

    // Back before the write: edited; forward to it again: not.
    Action("MenuUndo")->trigger();
    // The undone deletion brings back the third cue, while the file now holds two; hence the mark
    // in the title.
    EXPECT_EQ(State().CueCount(), 3);
    EXPECT_EQ(State().CueArray()[0].Label, "Intro");
    EXPECT_EQ(window->windowTitle(), "take1.wav* - MarkerSmith 1.7");
    Action("MenuRedo")->trigger();
    EXPECT_EQ(window->windowTitle(), "take1.wav - MarkerSmith 1.7");
}

TEST_F(ListHistoryTest, UndoingALoadGivesBackTheListAndRateBeforeIt)
{
    window->program().editing.StoreCueField(0, CueField::Label, "mine");
    const std::string edited = Dump(State());
    // Replaces the list but leaves take1.wav selected. Should the window ask about the unsaved
    // label, the fixture's responder answers Yes.
    window->program().dispatch.OpenFileByExtension(clt);
    EXPECT_EQ(State().ListSampleRate(), 48000);
    EXPECT_EQ(window->windowTitle(), "take1.wav - MarkerSmith 1.7");
    EXPECT_EQ(Action("MenuUndo")->text(), "&Undo Load Cue List file");
    Action("MenuUndo")->trigger();
    // The list's rate has to come back along with the cues, because their positions count samples
    // of that rate. The mark returns too: "mine" was not saved before the load.
    EXPECT_EQ(Dump(State()), edited);
    EXPECT_EQ(State().ListSampleRate(), kRate);
    EXPECT_EQ(window->windowTitle(), "take1.wav* - MarkerSmith 1.7");
}

// Read one file, select another and read it, then undo: the list the read
// replaced comes back marked as edited (it is not this file's list), and
// nothing from the first file's history can be undone into the second.
TEST_F(ListHistoryTest, AnotherAudioFileStartsAHistoryOfItsOwn)
{
    window->program().editing.StoreCueField(0, CueField::Label, "typed for take1");
    const std::string take1List = Dump(State());
    const std::string take2 = WavBuilder()
                                  .Fmt()
                                  .Data(SampleBytes(size_t{2 * kRate} * 4))
                                  .Add(CueChunk({{1, 100, 100}}))
                                  .Add(ListChunk("adtl", LablChunk(1, "take2 cue")))
                                  .WriteTo(folder.File("take2.wav"));
    // Selecting another audio file keeps the list and its unsaved mark but empties the history.
    window->program().dispatch.OpenFileByExtension(take2);
    EXPECT_FALSE(Action("MenuUndo")->isEnabled()) << "take1's steps reach into take2";
    EXPECT_EQ(window->windowTitle(), "take2.wav* - MarkerSmith 1.7") << "the typed label is still not saved";

    window->RunCommand(Command::Read);
    EXPECT_EQ(State().CueCount(), 1);
    EXPECT_EQ(window->windowTitle(), "take2.wav - MarkerSmith 1.7");
    EXPECT_EQ(Action("MenuUndo")->text(), "&Undo Read Cue List");
    Action("MenuUndo")->trigger();
    EXPECT_EQ(Dump(State()), take1List);
    EXPECT_EQ(window->windowTitle(), "take2.wav* - MarkerSmith 1.7");
    // The read was the one step in take2's history, so nothing of take1 lies behind it.
    EXPECT_FALSE(Action("MenuUndo")->isEnabled());
    Action("MenuRedo")->trigger();
    EXPECT_EQ(State().CueArray().at(0).Label, "take2 cue");
    EXPECT_EQ(window->windowTitle(), "take2.wav - MarkerSmith 1.7");
}

// Text typed into the label field and never left is what the write stores,
// and the title is clean only once it is in the file.
TEST_F(ListHistoryTest, TextTypedButNotLeftIsStoredBeforeAnyCommand)
{
    window->cueTable()->selectRow(0);
    auto* label = window->findChild<QLineEdit*>(QStringLiteral("EditCueLabel"));
    label->setFocus();
    label->selectAll();
    QTest::keyClicks(label, QStringLiteral("Breath"));
    // The field must still have the focus, or leaving it would already have stored the text.
    // Triggering the action from code moves no focus, so the storing has to come from the command
    // itself.
    ASSERT_TRUE(label->hasFocus());
    Action("MenuWrite")->trigger();
    EXPECT_EQ(State().CueArray().at(0).Label, "Breath");
    EXPECT_EQ(window->windowTitle(), "take1.wav - MarkerSmith 1.7");
    // Reads the file afresh from disk, so the check doesn't rest on the window's own list.
    const WavCueReadResult inFile = ReadWavCueFile(wav, {.MaxCues = 10});
    ASSERT_FALSE(inFile.Error);
    EXPECT_EQ(inFile.Cues.at(0).Label, "Breath");

    // Typed again and the window closed: the close asks first.
    label->setFocus();
    QTest::keyClicks(label, QStringLiteral(" in"));
    int asked = 0;
    window->SetMessageBoxResponder([&asked](QMessageBox& box) {
        // Counts just the question expected here, so a different box would leave the count at 0.
        // The answer No keeps the window open.
        asked += box.text() == QStringLiteral("You have edited the Cue List. Discard the changes?");
        return static_cast<int>(QMessageBox::No);
    });
    EXPECT_FALSE(window->close());
    EXPECT_EQ(asked, 1);
    // The text is stored before the question is asked, and stays stored although the close was
    // refused.
    EXPECT_EQ(State().CueArray().at(0).Label, "Breath in");
    EXPECT_EQ(Action("MenuUndo")->text(), "&Undo Change Label of Cue 1");
}

TEST_F(ListHistoryTest, EnterStoresAFieldAndEscapeShowsTheStoredValueAgain)
{
    window->cueTable()->selectRow(1);
    auto* label = window->findChild<QLineEdit*>(QStringLiteral("EditCueLabel"));
    auto* note = window->findChild<QLineEdit*>(QStringLiteral("EditCueDescription"));
    auto* type = window->findChild<QComboBox*>(QStringLiteral("ComboBoxCueType"));
    label->setFocus();
    label->selectAll();
    QTest::keyClicks(label, QStringLiteral("Chorus"));
    QTest::keyClick(label, Qt::Key_Return);
    EXPECT_EQ(State().CueArray().at(1).Label, "Chorus");
    EXPECT_EQ(window->windowTitle(), "take1.wav* - MarkerSmith 1.7");

    type->setFocus();
    type->lineEdit()->selectAll();
    QTest::keyClicks(type->lineEdit(), QStringLiteral("Beat"));
    // Key_Enter is the keypad's key, Key_Return above the main one; both must store. The typed
    // "Beat" is stored in lower case.
    QTest::keyClick(type->lineEdit(), Qt::Key_Enter);
    EXPECT_EQ(State().CueArray().at(1).Type, "beat");

    note->setFocus();
    QTest::keyClicks(note, QStringLiteral("never meant"));
    QTest::keyClick(note, Qt::Key_Escape);
    EXPECT_EQ(note->text(), QString());
    // Leaving the field would store text still in it. The note stays empty and the newest step is
    // still the type's, so Escape has really dropped the text.
    window->cueTable()->setFocus();
    EXPECT_EQ(State().CueArray().at(1).Note, "");
    EXPECT_EQ(Action("MenuUndo")->text(), "&Undo Change Type of Cue 2");
}

}  // namespace
}  // namespace ms::test
