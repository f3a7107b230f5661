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

#include "fake_audio_output.h"
#include "main_window_fixture.h"
#include "ui/edit/cue_edit_panel.h"
#include "wav_builder.h"

namespace ms::test {
namespace {

constexpr int32_t kRate = 44100;

class CueEditingWindowTest : public MainWindowTest {
protected:
    FakeAudioOutput output;

    // A 4 s WAV file read into the list: "Intro", a point at 1 s, and
    // "Verse", a range of 0.5 s at 2 s. The Edit tab shows "Verse".
    void StartWithWavList()
    {
        Start();
        const std::string wav = WavBuilder()
                                    .Fmt()
                                    .Data(SampleBytes(size_t{4 * kRate} * 4))
                                    .Add(CueChunk({{1, kRate, kRate}, {2, 2 * kRate, 2 * kRate}}))
                                    .Add(ListChunk("adtl", LablChunk(1, "Intro") + LablChunk(2, "Verse") +
                                                               LtxtChunk(2, kRate / 2, "beat")))
                                    .WriteTo(folder.File("take1.wav"));
        window->program().dispatch.OpenFileByExtension(wav);
        window->RunCommand(Command::Read);
        ASSERT_EQ(CueCountPanel(), "2 Cues loaded");
        window->program().player.AttachOutput(output);
        ShowEditTab(1);
    }

    // The window, and with it the player, goes before the test's device.
    void TearDown() override
    {
        MainWindowTest::TearDown();
        window.reset();
    }

    void ShowEditTab(int row)
    {
        window->pages()->setCurrentWidget(window->editPage());
        window->cueTable()->selectRow(row);
        window->cueTable()->setFocus();
        Activate();
    }

    template <class Widget>
    Widget* Find(const char* name) const
    {
        auto* found = window->findChild<Widget*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QLineEdit* Field(const char* name) const { return Find<QLineEdit>(name); }
    const CUEARRAY& CueAt(int index) const
    {
        return window->workspace().state().CueArray().at(static_cast<size_t>(index));
    }
    uint64_t Rendering() const { return window->workspace().renderingSerial(); }
    void Focus(QWidget* widget)
    {
        widget->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
    }
    // Focuses a text field with the cursor behind its text.
    void TypeAtEnd(const char* field, const char* text)
    {
        Focus(Field(field));
        Field(field)->end(false);
        QTest::keyClicks(Field(field), text);
    }
    QString TableCell(int row, CueColumn column) const
    {
        return window->cueTable()->model()->index(row, static_cast<int>(column)).data().toString();
    }
};

TEST_F(CueEditingWindowTest, OneClickUpMovesTheBeginTenMillisecondsAndRendersWhenTheFieldIsLeft)
{
    StartWithWavList();
    const uint64_t before = Rendering();
    QTest::mouseClick(Find<QToolButton>("UpDownCueBegin_Up"), Qt::LeftButton);
    EXPECT_EQ(CueAt(1).Begin, 2 * kRate + 441);
    EXPECT_EQ(CueAt(1).Length, kRate / 2 - 441);
    EXPECT_EQ(Field("EditCueBegin")->text(), "0:02.010");
    EXPECT_EQ(Field("EditCueLength")->text(), "0:00.490");
    EXPECT_TRUE(Field("EditCueBegin")->hasFocus());
    EXPECT_EQ(window->windowTitle(), "take1.wav* - MarkerSmith 1.7");
    EXPECT_EQ(Rendering(), before) << "rendered before the field was left";

    Focus(Field("EditCueLabel"));
    EXPECT_NE(Rendering(), before);
    EXPECT_NE(window->textView()->Text().indexOf("0:02.010 - 0:02.500"), -1);
    EXPECT_EQ(window->cueTable()->currentIndex().row(), 1) << "the edit keeps its row";
}

TEST_F(CueEditingWindowTest, ArrowKeysStepTheFieldThatHasTheFocus)
{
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
    QTest::keyClick(Field("EditCueBegin"), Qt::Key_A);
    EXPECT_EQ(CueAt(1).Begin, 2 * kRate - 441) << "other keys type, and store nothing yet";
    QTest::keyClick(Field("EditCueBegin"), Qt::Key_Escape);
    EXPECT_EQ(Field("EditCueBegin")->text(), "0:01.990") << "Escape puts the stored time back";
}

TEST_F(CueEditingWindowTest, ATypedTimeIsStoredOnEnterOrLeavingAsOneUndoStep)
{
    struct Case {
        const char* name;
        const char* field;
        const char* text;
        bool byEnter;
        int32_t begin, length;
    };
    // "Verse" runs from 2 s to 2.5 s.
    const Case cases[] = {
        {"a begin keeps the end, by Enter", "EditCueBegin", "0:01.5", true, 3 * kRate / 2, kRate},
        {"an end, by leaving the field", "EditCueEnd", "0:03.000", false, 2 * kRate, kRate},
        {"a length", "EditCueLength", "0:00.25", true, 2 * kRate, kRate / 4},
    };
    StartWithWavList();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t steps = window->workspace().history().Place();
        Focus(Field(c.field));
        Field(c.field)->selectAll();
        QTest::keyClicks(Field(c.field), c.text);
        if (c.byEnter)
            QTest::keyClick(Field(c.field), Qt::Key_Return);
        else
            Focus(Field("EditCueLabel"));
        EXPECT_EQ(CueAt(1).Begin, c.begin);
        EXPECT_EQ(CueAt(1).Length, c.length);
        EXPECT_EQ(window->workspace().history().Place(), steps + 1);
        EXPECT_NE(window->textView()->Text().indexOf(Field("EditCueBegin")->text()), -1) << "the views show it";
        Action("MenuUndo")->trigger();
        EXPECT_EQ(CueAt(1).Begin, 2 * kRate);
        EXPECT_EQ(CueAt(1).Length, kRate / 2);
        window->cueTable()->selectRow(1);
    }
}

TEST_F(CueEditingWindowTest, TextThatIsNoTimeTurnsTheFieldRedAndTheStepButtonsStillWork)
{
    StartWithWavList();
    QLineEdit* begin = Field("EditCueBegin");
    const QColor normal = begin->palette().color(QPalette::Base);
    Focus(begin);
    begin->selectAll();
    QTest::keyClicks(begin, "1:2x");
    QTest::keyClick(begin, Qt::Key_Return);
    EXPECT_EQ(CueAt(1).Begin, 2 * kRate);
    EXPECT_EQ(begin->text(), "1:2x") << "the text stays to be corrected";
    EXPECT_EQ(MessagePanel(), "\"1:2x\" is not a time: type the begin as m:ss.sss.");
    const QColor shown = begin->palette().color(QPalette::Base);
    EXPECT_NE(shown, normal);
    EXPECT_GT(shown.red(), shown.green() + 40) << "red";
    EXPECT_EQ(window->windowTitle(), "take1.wav - MarkerSmith 1.7");

    QTest::mouseClick(Find<QToolButton>("UpDownCueBegin_Up"), Qt::LeftButton);
    EXPECT_EQ(CueAt(1).Begin, 2 * kRate + 441);
    EXPECT_EQ(begin->text(), "0:02.010");
    EXPECT_EQ(begin->palette().color(QPalette::Base), normal);
}


TEST_F(CueEditingWindowTest, TheIncrementMenuSetsTheStepAndIsStored)
{
    StartWithWavList();
    QMenu* menu = window->editPanel()->incrementMenu();
    emit menu->aboutToShow();
    EXPECT_TRUE(Find<QAction>("PopupMenuCueTimes_10")->isChecked());
    EXPECT_TRUE(Find<QAction>("PopupMenuCueTimes_Milliseconds")->isChecked());
    Find<QAction>("PopupMenuCueTimes_1")->trigger();
    Find<QAction>("PopupMenuCueTimes_Frames")->trigger();
    EXPECT_EQ(window->workspace().state().settings.CueTimesIncrement, 1);
    EXPECT_EQ(window->workspace().state().settings.CueTimesUnit, "Frames");
    QTest::mouseClick(Find<QToolButton>("UpDownCueEnd_Up"), Qt::LeftButton);
    EXPECT_EQ(CueAt(1).Length, kRate / 2 + 588);
}

TEST_F(CueEditingWindowTest, LeavingAnUnchangedLabelDoesNotRenderAChangedOneIsStored)
{
    StartWithWavList();
    const uint64_t before = Rendering();
    Focus(Field("EditCueLabel"));
    Focus(Field("EditCueDescription"));
    Focus(window->cueTable());
    EXPECT_EQ(Rendering(), before);
    EXPECT_EQ(window->windowTitle(), "take1.wav - MarkerSmith 1.7");

    TypeAtEnd("EditCueDescription", "loud");
    Focus(window->cueTable());
    EXPECT_EQ(CueAt(1).Note, "loud");
    EXPECT_NE(Rendering(), before);
    EXPECT_EQ(TableCell(1, CueColumn::Note), "loud");
    EXPECT_EQ(window->windowTitle(), "take1.wav* - MarkerSmith 1.7");
}

TEST_F(CueEditingWindowTest, ABlankTypedIntoTheLabelDoesNotStartThePlayer)
{
    StartWithWavList();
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
    type->lineEdit()->selectAll();
    QTest::keyClicks(type->lineEdit(), "Marker");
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
    EXPECT_EQ(type->currentText(), "Basic");
}

TEST_F(CueEditingWindowTest, InsAndDelInTheTableDuplicateAndDelete)
{
    StartWithWavList();
    QTest::keyClick(window->cueTable(), Qt::Key_Insert);
    ASSERT_EQ(window->workspace().state().CueCount(), 3);
    EXPECT_EQ(CueAt(1).Label, "Copy of Verse");
    EXPECT_EQ(Field("EditCueLabel")->text(), "Copy of Verse");
    EXPECT_EQ(MessagePanel(), "Cue 2 has been added.");
    QTest::keyClick(window->cueTable(), Qt::Key_Delete);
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
    window->workspace().state().PlaybackPosition = 3 * kRate;
    window->workspace().state().PlaybackRate = kRate;
    window->pages()->setCurrentWidget(window->textView());
    QTest::keyClick(window.get(), Qt::Key_F8);
    EXPECT_EQ(window->workspace().state().CueCount(), 2);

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
    window->workspace().state().PlaybackPosition = 2 * kRate + kRate / 4;
    window->workspace().state().PlaybackRate = kRate;
    QTest::keyClick(window->cueTable(), Qt::Key_F10);
    EXPECT_EQ(CueAt(1).Length, kRate / 4);
    EXPECT_EQ(MessagePanel(), "Cue end has been set.");
    window->workspace().state().PlaybackPosition = kRate / 2;
    QTest::keyClick(window->cueTable(), Qt::Key_F10);
    EXPECT_EQ(CueAt(1).Begin, kRate / 2) << "an end before the begin makes a point there";
    EXPECT_EQ(CueAt(1).Length, 0);
    EXPECT_EQ(CueAt(0).Begin, kRate) << "edits never re-sort";
}

TEST_F(CueEditingWindowTest, OneCueEditsNeverResetTheTable)
{
    StartWithWavList();
    QSignalSpy resets(window->cueTable()->model(), &QAbstractItemModel::modelReset);
    QTest::mouseClick(Find<QToolButton>("UpDownCueBegin_Up"), Qt::LeftButton);
    TypeAtEnd("EditCueLabel", "x");
    Focus(window->cueTable());
    QTest::keyClick(window->cueTable(), Qt::Key_Insert);
    QTest::keyClick(window->cueTable(), Qt::Key_Delete);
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
    int selectedRow = -1;
    std::map<std::string, bool> enabled;
};

MenuState OpenMenu(QWidget* target, QPoint at, QMenu* menu, const QTableView* table)
{
    MenuState seen;
    QTimer::singleShot(0, [&] {
        EXPECT_EQ(QApplication::activePopupWidget(), menu);
        seen.selectedRow = table->currentIndex().row();
        for (QAction* action : menu->actions())
            if (!action->isSeparator()) seen.enabled[action->objectName().toStdString()] = action->isEnabled();
        menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
    QApplication::sendEvent(target, &event);
    return seen;
}

TEST_F(CueEditingWindowTest, TheTablesMenuSelectsTheClickedRowAndFollowsTheButtons)
{
    StartWithWavList();
    QTableView* table = window->cueTable();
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
    QStringList captions;
    for (QAction* action : window->tableMenu()->actions())
        if (!action->isSeparator()) captions << action->text() + "\t" + action->shortcut().toString();
    EXPECT_EQ(captions, (QStringList{"Play cue &normal\tF6", "Play cue e&xtended\tF7", "&Add cue\tF8",
                                     "Du&plicate cue\tIns", "&Delete Cue\tDel", "Set &begin\tF9",
                                     "Set &end\tF10"}));

    // An empty list: nothing to play, duplicate, delete or set.
    Activate();
    Focus(table);
    for (int k = 0; k < 2; ++k) QTest::keyClick(table, Qt::Key_Delete);
    ASSERT_EQ(window->workspace().state().CueCount(), 0);
    seen = OpenMenu(table->viewport(), row0, window->tableMenu(), table);
    for (const auto& [entry, enabled] : seen.enabled)
        EXPECT_EQ(enabled, entry == "PopupMenuStringGrid_AddCue") << entry;
}

TEST_F(CueEditingWindowTest, WithoutAPlayableFileThePlayAndSetEntriesAreOff)
{
    Start();
    window->program().dispatch.OpenFileByExtension(CueListFile("set.clt", 3));
    ShowEditTab(2);
    QTableView* table = window->cueTable();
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
    view->SetCaret({LineHolding(*view, QStringLiteral("Verse")), 0});
    const MenuState seen = OpenMenu(view->viewport(), QPoint(5, 5), window->textMenu(), window->cueTable());
    EXPECT_EQ(seen.enabled, (std::map<std::string, bool>{{"PopupMenuViewWindow_PlayCueNormal", true},
                                                        {"PopupMenuViewWindow_PlayCueExtended", true}}));
    Find<QAction>("PopupMenuViewWindow_PlayCueNormal")->trigger();
    ASSERT_TRUE(window->program().player.player()->Playing());
    EXPECT_EQ(window->program().player.player()->State().PlayCueIndex, 1);
}

}  // namespace
}  // namespace ms::test
