// Editing cues in the window as the person does it: the edit panel's step
// buttons, keys and fields, the buttons and keys of the edit commands, and
// the context menus of the table and the text view.

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <functional>
#include <map>

#include "cue_editing_fixture.h"

namespace ms::test {
namespace {

TEST_F(CueEditingWindowTest, OneClickUpMovesTheBeginTenMillisecondsAndRendersWhenTheFieldIsLeft)
{
    StartWithWavList();
    // The serial changes with a rendering, so comparing it with this saved value shows whether one
    // took place.
    const uint64_t before = Rendering();
    QTest::mouseClick(Find<QToolButton>("UpDownCueBegin_Up"), Qt::LeftButton);
    // At 44100 samples a second, 10 ms are 441 samples. The begin goes from 88200 to 88641 and the
    // length from 22050 to 21609, so the end stays at 110250.
    EXPECT_EQ(CueAt(1).Begin, 2 * kRate + 441);
    EXPECT_EQ(CueAt(1).Length, kRate / 2 - 441);
    EXPECT_EQ(Field("EditCueBegin")->text(), "0:02.010");
    EXPECT_EQ(Field("EditCueLength")->text(), "0:00.490");
    EXPECT_TRUE(Field("EditCueBegin")->hasFocus());
    EXPECT_EQ(window->windowTitle(), "take1.wav* - MarkerSmith 1.7");
    EXPECT_EQ(Rendering(), before) << "rendered before the field was left";

    // Moving the focus to another field is what counts as leaving; the rendering held back during
    // the stepping happens now.
    Focus(Field("EditCueLabel"));
    EXPECT_NE(Rendering(), before);
    EXPECT_NE(window->textView()->Text().indexOf("0:02.010 - 0:02.500"), -1);
    EXPECT_EQ(window->cueTable()->currentIndex().row(), 1) << "the edit keeps its row";
}

TEST_F(CueEditingWindowTest, ArrowKeysStepTheFieldThatHasTheFocus)
{
    // The steps build on each other. The length goes from 22050 to 21609 with one step down, then
    // to 22491 with two steps up; the begin then goes down to 87759, and the length grows to 22932
    // because the end is kept at 110691.
    StartWithWavList();
    Focus(Field("EditCueEnd"));
    QTest::keyClick(Field("EditCueEnd"), Qt::Key_Down);
    EXPECT_EQ(CueAt(1).Length, kRate / 2 - 441);
    Focus(Field("EditCueLength"));
    QTest::keyClick(Field("EditCueLength"), Qt::Key_Up);
    QTest::keyClick(Field("EditCueLength"), Qt::Key_Up);
    EXPECT_EQ(CueAt(1).Length, kRate / 2 + 441);
    Focus(Field("EditCueBegin"));
    QTest::keyClick(Field("EditCueBegin"), Qt::Key_Down);
    EXPECT_EQ(CueAt(1).Begin, 2 * kRate - 441);
    EXPECT_EQ(CueAt(1).Length, kRate / 2 + 882) << "the end stays";
    // A typed letter changes the field's text but not the cue, so Escape can still bring back the
    // stored begin: 87759 samples, shown as 0:01.990.
    QTest::keyClick(Field("EditCueBegin"), Qt::Key_A);
    EXPECT_EQ(CueAt(1).Begin, 2 * kRate - 441) << "other keys type, and store nothing yet";
    QTest::keyClick(Field("EditCueBegin"), Qt::Key_Escape);
    EXPECT_EQ(Field("EditCueBegin")->text(), "0:01.990") << "Escape puts the stored time back";
}

TEST_F(CueEditingWindowTest, TheIncrementMenuSetsTheStepAndIsStored)
{
    StartWithWavList();
    QMenu* menu = window->editPanel()->incrementMenu();
    // The signal is sent by hand in place of opening the menu, which would put a popup in the way
    // of the test. The check marks are read after it.
    emit menu->aboutToShow();
    EXPECT_TRUE(Find<QAction>("PopupMenuCueTimes_10")->isChecked());
    EXPECT_TRUE(Find<QAction>("PopupMenuCueTimes_Milliseconds")->isChecked());
    // Amount and unit are separate choices in the same menu, and both are needed here to get a
    // step of one frame.
    Find<QAction>("PopupMenuCueTimes_1")->trigger();
    Find<QAction>("PopupMenuCueTimes_Frames")->trigger();
    EXPECT_EQ(window->workspace().state().settings.CueTimesIncrement, 1);
    EXPECT_EQ(window->workspace().state().settings.CueTimesUnit, "Frames");
    // One frame is 588 samples, since 44100 / 75 = 588. Stepping the end leaves the begin alone,
    // so the whole step goes into the length.
    QTest::mouseClick(Find<QToolButton>("UpDownCueEnd_Up"), Qt::LeftButton);
    EXPECT_EQ(CueAt(1).Length, kRate / 2 + 588);
}

TEST_F(CueEditingWindowTest, LeavingAnUnchangedLabelDoesNotRenderAChangedOneIsStored)
{
    StartWithWavList();
    const uint64_t before = Rendering();
    // The focus passes through two fields without any typing. Leaving each one must neither render
    // nor mark the list as edited with the asterisk in the title.
    Focus(Field("EditCueLabel"));
    Focus(Field("EditCueDescription"));
    Focus(window->cueTable());
    EXPECT_EQ(Rendering(), before);
    EXPECT_EQ(window->windowTitle(), "take1.wav - MarkerSmith 1.7");

    TypeAtEnd("EditCueDescription", "loud");
    // The note is stored when the field loses the focus, so this has to come before the cue is
    // checked.
    Focus(window->cueTable());
    EXPECT_EQ(CueAt(1).Note, "loud");
    EXPECT_NE(Rendering(), before);
    EXPECT_EQ(TableCell(1, CueColumn::Note), "loud");
    EXPECT_EQ(window->windowTitle(), "take1.wav* - MarkerSmith 1.7");
}

TEST_F(CueEditingWindowTest, ABlankTypedIntoTheLabelDoesNotStartThePlayer)
{
    StartWithWavList();
    // The blank is the point of this text: Space is also the key that starts playback, and a text
    // field with the focus has to get it first.
    TypeAtEnd("EditCueLabel", " two");
    EXPECT_EQ(Field("EditCueLabel")->text(), "Verse two");
    EXPECT_FALSE(window->program().player.player()->Playing());
    Focus(window->cueTable());
    EXPECT_EQ(CueAt(1).Label, "Verse two");

    // Elsewhere Space plays, as before.
    QTest::keyClick(window->cueTable(), Qt::Key_Space);
    EXPECT_TRUE(window->program().player.player()->Playing());
}

TEST_F(CueEditingWindowTest, ATypeNameOutsideTheListIsStoredAsBasic)
{
    StartWithWavList();
    auto* type = Find<QComboBox>("ComboBoxCueType");
    Focus(type);
    // With the old text selected, the typed name replaces it instead of being added to it.
    type->lineEdit()->selectAll();
    QTest::keyClicks(type->lineEdit(), "Marker");
    // The typed name is settled when the box is left. "Marker" is no known type, so the cue gets
    // "rgn", which the table and the box show as "Basic".
    Focus(window->cueTable());
    EXPECT_EQ(CueAt(1).Type, "rgn");
    EXPECT_EQ(TableCell(1, CueColumn::Type), "Basic");
    EXPECT_EQ(type->currentText(), "Basic");

    // Another unknown name for a cue that is "Basic" already: nothing new
    // to store, and the box shows the cue's type again.
    Focus(type);
    type->lineEdit()->selectAll();
    QTest::keyClicks(type->lineEdit(), "Other");
    Focus(window->cueTable());
    // The cue does not change this time, so the box cannot rely on a change of the cue to replace
    // the rejected text.
    EXPECT_EQ(type->currentText(), "Basic");
}

TEST_F(CueEditingWindowTest, InsAndDelInTheTableDuplicateAndDelete)
{
    StartWithWavList();
    // The copy takes row 1 and becomes the selected cue, which is why the panel shows its label
    // and the next Delete removes it.
    QTest::keyClick(window->cueTable(), Qt::Key_Insert);
    ASSERT_EQ(window->workspace().state().CueCount(), 3);
    EXPECT_EQ(CueAt(1).Label, "Copy of Verse");
    EXPECT_EQ(Field("EditCueLabel")->text(), "Copy of Verse");
    EXPECT_EQ(MessagePanel(), "Cue 2 has been added.");
    QTest::keyClick(window->cueTable(), Qt::Key_Delete);
    // After the first deletion the selection is still on row 1, so this one removes the cue that
    // moved there. With one cue left, row 1 no longer exists and the selection falls back to row
    // 0.
    QTest::keyClick(window->cueTable(), Qt::Key_Delete);
    EXPECT_EQ(MessagePanel(), "Cue 2 has been deleted.");
    ASSERT_EQ(window->workspace().state().CueCount(), 1);
    EXPECT_EQ(window->windowTitle(), "take1.wav* - MarkerSmith 1.7");
    EXPECT_EQ(window->cueTable()->currentIndex().row(), 0) << "the row is limited to the last one";

    // The last cue goes: the list is as unedited as an empty one can be.
    QTest::keyClick(window->cueTable(), Qt::Key_Delete);
    EXPECT_EQ(window->workspace().state().CueCount(), 0);
    EXPECT_EQ(window->windowTitle(), "take1.wav - MarkerSmith 1.7");
    EXPECT_FALSE(Find<QToolButton>("ButtonDeleteCue")->isEnabled());
}

TEST_F(CueEditingWindowTest, F8AddsAtThePlaybackPositionOnlyOnTheEditTab)
{
    StartWithWavList();
    // The position is put straight into the state, so nothing has to play. Its rate equals the
    // list's rate, so 3 * 44100 = 132300 can be compared with the new cue's begin without
    // conversion.
    window->workspace().state().PlaybackPosition = 3 * kRate;
    window->workspace().state().PlaybackRate = kRate;
    window->pages()->setCurrentWidget(window->textView());
    // With the text view in front F8 must do nothing, even though a playback position is there to
    // add at.
    QTest::keyClick(window.get(), Qt::Key_F8);
    EXPECT_EQ(window->workspace().state().CueCount(), 2);

    // Row 0 is selected on purpose: the new cue still lands at index 2, behind both others, and
    // the selection moves to it.
    ShowEditTab(0);
    QTest::keyClick(window->cueTable(), Qt::Key_F8);
    ASSERT_EQ(window->workspace().state().CueCount(), 3);
    EXPECT_EQ(CueAt(2).Begin, 3 * kRate);
    EXPECT_EQ(window->cueTable()->currentIndex().row(), 2);
    EXPECT_EQ(Field("EditCueLabel")->text(), "New Cue");
    EXPECT_EQ(MessagePanel(), "Cue 3 has been added.");
}

TEST_F(CueEditingWindowTest, F9AndF10SetTheBoundariesOfTheSelectedCue)
{
    StartWithWavList();
    // The position is 88200 + 11025 = 99225, inside the cue. Setting the end there leaves the
    // begin alone and gives a length of 11025, a quarter of a second.
    window->workspace().state().PlaybackPosition = 2 * kRate + kRate / 4;
    window->workspace().state().PlaybackRate = kRate;
    QTest::keyClick(window->cueTable(), Qt::Key_F10);
    EXPECT_EQ(CueAt(1).Length, kRate / 4);
    EXPECT_EQ(MessagePanel(), "Cue end has been set.");
    // This position, 22050, lies before the cue's begin at 88200. A negative length is avoided by
    // moving the begin to the position and making the length zero.
    window->workspace().state().PlaybackPosition = kRate / 2;
    QTest::keyClick(window->cueTable(), Qt::Key_F10);
    EXPECT_EQ(CueAt(1).Begin, kRate / 2) << "an end before the begin makes a point there";
    EXPECT_EQ(CueAt(1).Length, 0);
    // The second cue now begins at 22050, earlier than the first at 44100, yet both keep their
    // places.
    EXPECT_EQ(CueAt(0).Begin, kRate) << "edits never re-sort";
}

TEST_F(CueEditingWindowTest, OneCueEditsNeverResetTheTable)
{
    StartWithWavList();
    // A reset would make the table drop its selection, so edits of single cues have to reach it as
    // row changes. The spy is set up after the list was loaded, so that loading is not counted.
    QSignalSpy resets(window->cueTable()->model(), &QAbstractItemModel::modelReset);
    QTest::mouseClick(Find<QToolButton>("UpDownCueBegin_Up"), Qt::LeftButton);
    TypeAtEnd("EditCueLabel", "x");
    Focus(window->cueTable());
    QTest::keyClick(window->cueTable(), Qt::Key_Insert);
    QTest::keyClick(window->cueTable(), Qt::Key_Delete);
    // The undone step is the Delete just before, so the duplicate comes back and the list ends
    // with three cues, not two.
    window->findChild<QAction*>(QStringLiteral("MenuUndo"))->trigger();
    EXPECT_EQ(resets.size(), 0);
    EXPECT_EQ(window->workspace().state().CueCount(), 3);
}

TEST_F(CueEditingWindowTest, ThePanelFollowsTheSelectedCue)
{
    StartWithWavList();
    EXPECT_EQ(Field("EditCueBegin")->text(), "0:02.000");
    EXPECT_EQ(Field("EditCueEnd")->text(), "0:02.500");
    EXPECT_EQ(Field("EditCueLength")->text(), "0:00.500");
    EXPECT_EQ(Field("EditCueLabel")->text(), "Verse");
    // No event needs to be processed in between: the panel has to follow the selection at once.
    window->cueTable()->selectRow(0);
    EXPECT_EQ(Field("EditCueLabel")->text(), "Intro");
    EXPECT_EQ(Field("EditCueEnd")->text(), "") << "a point has no end in the table's row";
    for (const char* name : {"ButtonSetCueBegin", "ButtonSetCueEnd", "ButtonAddCue", "ButtonDuplicateCue",
                             "ButtonDeleteCue"})
        EXPECT_TRUE(Find<QToolButton>(name)->isEnabled()) << name;
    EXPECT_TRUE(Field("EditCueLabel")->isEnabled());
}

// Each case opens a context menu as a right-click does and reads the
// entries' states while it is open.
struct MenuState {
    // Keeps -1 if the menu never opened, which no test expects as a row.
    int selectedRow = -1;
    std::map<std::string, bool> enabled;
};

// Sends the right-click and returns what was seen while the menu was open. It relies on the menu
// holding up sendEvent until it closes: the timer's function works on local variables by
// reference, so it has to run before this function returns.
MenuState OpenMenu(QWidget* target, QPoint at, QMenu* menu, const QTableView* table)
{
    MenuState seen;
    // Queued before the event is sent, because once the menu is open the code below does not
    // continue. The menu's own event loop then runs the timer.
    QTimer::singleShot(0, [&] {
        EXPECT_EQ(QApplication::activePopupWidget(), menu);
        // Read while the menu is open, to show that the click selected its row before the menu
        // appeared.
        seen.selectedRow = table->currentIndex().row();
        for (QAction* action : menu->actions())
            if (!action->isSeparator()) seen.enabled[action->objectName().toStdString()] = action->isEnabled();
        // Without this the menu would stay open and the test would hang in sendEvent.
        menu->close();
    });
    // The event is sent to the widget given as target, so the position is in its coordinates; for
    // the table and the text view that means the viewport.
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
    QApplication::sendEvent(target, &event);
    return seen;
}

TEST_F(CueEditingWindowTest, TheTablesMenuSelectsTheClickedRowAndFollowsTheButtons)
{
    StartWithWavList();
    QTableView* table = window->cueTable();
    // The fixture leaves row 1 selected, so a right-click on row 0 has to change the selection to
    // be noticed.
    const QPoint row0 = table->visualRect(table->model()->index(0, 5)).center();
    MenuState seen = OpenMenu(table->viewport(), row0, window->tableMenu(), table);
    EXPECT_EQ(seen.selectedRow, 0);
    EXPECT_EQ(seen.enabled, (std::map<std::string, bool>{{"PopupMenuStringGrid_PlayCueNormal", true},
                                                         {"PopupMenuStringGrid_PlayCueExtended", true},
                                                         {"PopupMenuStringGrid_AddCue", true},
                                                         {"PopupMenuStringGrid_DuplicateCue", true},
                                                         {"PopupMenuStringGrid_DeleteCue", true},
                                                         {"PopupMenuStringGrid_SetCueBegin", true},
                                                         {"PopupMenuStringGrid_SetCueEnd", true}}));
    // Text and shortcut are joined with a tab, so one comparison covers the captions, their keys
    // and the order of the entries.
    QStringList captions;
    for (QAction* action : window->tableMenu()->actions())
        if (!action->isSeparator()) captions << action->text() + "\t" + action->shortcut().toString();
    EXPECT_EQ(captions, (QStringList{"Play cue &normal\tF6", "Play cue e&xtended\tF7", "&Add cue\tF8",
                                     "Du&plicate cue\tIns", "&Delete Cue\tDel", "Set &begin\tF9",
                                     "Set &end\tF10"}));

    // An empty list: nothing to play, duplicate, delete or set.
    Activate();
    Focus(table);
    // Two presses empty the list, since the selection falls back to the remaining cue after the
    // first.
    for (int k = 0; k < 2; ++k) QTest::keyClick(table, Qt::Key_Delete);
    ASSERT_EQ(window->workspace().state().CueCount(), 0);
    // The point was worked out while the list still had cues and is used again here, where row 0
    // stood.
    seen = OpenMenu(table->viewport(), row0, window->tableMenu(), table);
    for (const auto& [entry, enabled] : seen.enabled)
        EXPECT_EQ(enabled, entry == "PopupMenuStringGrid_AddCue") << entry;
}

TEST_F(CueEditingWindowTest, WithoutAPlayableFileThePlayAndSetEntriesAreOff)
{
    Start();
    // A cue list file brings cues but no audio. Adding, duplicating and deleting stay possible,
    // while the entries that need a playable file or a position in it are off.
    window->program().dispatch.OpenFileByExtension(CueListFile("set.clt", 3));
    ShowEditTab(2);
    QTableView* table = window->cueTable();
    // Row 2 is selected and row 1 is clicked, so the selection has to move here too.
    const QPoint row1 = table->visualRect(table->model()->index(1, 0)).center();
    const MenuState seen = OpenMenu(table->viewport(), row1, window->tableMenu(), table);
    EXPECT_EQ(seen.selectedRow, 1);
    for (const auto& [entry, enabled] : seen.enabled)
        EXPECT_EQ(enabled, entry == "PopupMenuStringGrid_AddCue" || entry == "PopupMenuStringGrid_DuplicateCue" ||
                               entry == "PopupMenuStringGrid_DeleteCue")
            << entry;

    TextLinesView* view = window->textView();
    window->pages()->setCurrentWidget(view);
    const MenuState text = OpenMenu(view->viewport(), QPoint(5, 5), window->textMenu(), table);
    EXPECT_EQ(text.enabled, (std::map<std::string, bool>{{"PopupMenuViewWindow_PlayCueNormal", false},
                                                        {"PopupMenuViewWindow_PlayCueExtended", false}}));
}

TEST_F(CueEditingWindowTest, TheTextViewsMenuPlaysTheCueUnderTheCaret)
{
    StartWithWavList();
    TextLinesView* view = window->textView();
    window->pages()->setCurrentWidget(view);
    // The caret decides which cue the menu plays, not the clicked point or the row selected in the
    // table.
    view->SetCaret({LineHolding(*view, QStringLiteral("Verse")), 0});
    const MenuState seen = OpenMenu(view->viewport(), QPoint(5, 5), window->textMenu(), window->cueTable());
    EXPECT_EQ(seen.enabled, (std::map<std::string, bool>{{"PopupMenuViewWindow_PlayCueNormal", true},
                                                        {"PopupMenuViewWindow_PlayCueExtended", true}}));
    Find<QAction>("PopupMenuViewWindow_PlayCueNormal")->trigger();
    ASSERT_TRUE(window->program().player.player()->Playing());
    // The index counts from 0, so 1 is "Verse", the cue on the caret's line.
    EXPECT_EQ(window->program().player.player()->State().PlayCueIndex, 1);
}

}  // namespace
}  // namespace ms::test
