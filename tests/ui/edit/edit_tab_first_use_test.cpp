// The Edit tab's table and panel are built when the tab is first shown. What
// the person did before (a cue chosen on the waveform, an edit undone) must
// work without them and be what they show once built.

#include <QAction>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include "main_window_fixture.h"
#include "ui/edit/cue_edit_panel.h"
#include "ui/waveform/waveform_strip.h"

namespace ms::test {
namespace {

constexpr int32_t kRate = 44100;

class EditTabFirstUseTest : public MainWindowTest {
protected:
    // The fixture's WAV read into the list: "Intro" near the start, "Verse"
    // at 1 s; the View tab in front, as after every start.
    void StartWithWavList()
    {
        Start();
        window->program().dispatch.OpenFileByExtension(WavWithTwoCues("take1.wav"));
        window->RunCommand(Command::Read);
        ASSERT_EQ(CueCountPanel(), "2 Cues loaded");
        ASSERT_EQ(window->pages()->currentWidget(), static_cast<QWidget*>(window->textView()));
    }

    QTableView* BuiltTable() const
    {
        return window->findChild<QTableView*>(QStringLiteral("StringGridCueList"));
    }
    int32_t CueCount() const { return window->workspace().state().CueCount(); }
};

TEST_F(EditTabFirstUseTest, ACueChosenOnTheWaveformIsTheRowTheTabShows)
{
    StartWithWavList();
    ASSERT_EQ(BuiltTable(), nullptr) << "the start builds the Edit tab's contents";
    emit window->waveform()->cueClicked(1);
    EXPECT_EQ(window->SelectedTableRow(), 1);
    EXPECT_EQ(window->waveform()->selectedCue(), 1);

    window->pages()->setCurrentWidget(window->editPage());
    QTableView* table = BuiltTable();
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->isVisible());
    EXPECT_EQ(table->currentIndex().row(), 1);
    EXPECT_EQ(table->selectionModel()->selectedRows().size(), 1);
    auto* label = window->findChild<QLineEdit*>(QStringLiteral("EditCueLabel"));
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->text(), "Verse");
    EXPECT_EQ(window->editPanel()->selectedCue(), 1);

    // From now on the waveform and the table share one selection.
    emit window->waveform()->cueClicked(0);
    EXPECT_EQ(table->currentIndex().row(), 0);
    EXPECT_EQ(label->text(), "Intro");
}

// The undo and redo entries and the waveform's edits store the panel's
// pending fields first; with no panel yet there are none.
TEST_F(EditTabFirstUseTest, WaveformEditsUndoAndRedoWithoutTheTab)
{
    StartWithWavList();
    emit window->waveform()->addCueRequested(kRate * 3 / 2, kRate);
    ASSERT_EQ(CueCount(), 3);
    emit window->waveform()->cueEdgeMoved(0, CueBoundary::Begin, kRate / 2);
    EXPECT_EQ(window->workspace().state().CueArray().at(0).Begin, kRate / 2);

    Action("MenuUndo")->trigger();
    EXPECT_EQ(window->workspace().state().CueArray().at(0).Begin, 100);
    Action("MenuUndo")->trigger();
    EXPECT_EQ(CueCount(), 2);
    Action("MenuRedo")->trigger();
    EXPECT_EQ(CueCount(), 3);
    EXPECT_EQ(BuiltTable(), nullptr);

    // The table built afterwards shows the list as it now is.
    EXPECT_EQ(window->cueTable()->model()->rowCount(), 3);
}

TEST_F(EditTabFirstUseTest, EditKeysActOnceTheTabIsShownByItsTab)
{
    StartWithWavList();
    emit window->waveform()->cueClicked(0);
    Activate();
    QTest::keyClick(window.get(), Qt::Key_F8);
    EXPECT_EQ(CueCount(), 2) << "F8 adds cues only while the Edit tab shows";

    window->pages()->setCurrentWidget(window->editPage());
    Activate();
    QTest::keyClick(window.get(), Qt::Key_F8);
    EXPECT_EQ(CueCount(), 3);
}

}  // namespace
}  // namespace ms::test
