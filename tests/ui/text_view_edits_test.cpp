// The text view after edits of single cues, their undo and their redo: it
// shows what a full rendering of the list shows, on screen at once and in
// every line once it caught up, without being filled anew.

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QTextBlock>
#include <QUndoStack>
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "main_window_fixture.h"
#include "ui/cue_edit_panel.h"
#include "ui/list_history.h"
#include "ui/text_codec.h"
#include "ui/text_view_filler.h"

namespace ms::test {
namespace {

constexpr int32_t kRate = 44100;

class TextViewEditsTest : public MainWindowTest {
protected:
    // More cues than the view renumbers at once, so that an insertion near
    // the top leaves lines out of sight to catch up.
    static constexpr int kCues = 3000;

    void SetUp() override
    {
        Start("[SETTINGS]\r\nMaxCues=10000\r\n");
        window->program().dispatch.OpenFileByExtension(CueListFile("long.clt", kCues));
        ASSERT_EQ(CueCountPanel(), QString::number(kCues) + " Cues loaded");
        ASSERT_TRUE(QTest::qWaitFor([this] { return !Filler().Pending(); }, 60000));
        window->pages()->setCurrentWidget(window->textView());
    }
    void TearDown() override
    {
        window->workspace().state().CueListEdited = false;
        MainWindowTest::TearDown();
    }

    TextViewFiller& Filler() const { return *window->textFiller(); }
    QPlainTextEdit& View() const { return *window->textView(); }
    std::string FullRendering() const
    {
        const Workspace& workspace = window->workspace();
        return RenderCueList(workspace.state().CueArray(), workspace.CurrentRenderContext()).Text;
    }
    // The lines from the first one on screen to a screenful below it.
    QStringList LinesOnScreen(const QString& text) const
    {
        const int top = View().verticalScrollBar()->value();
        return text.split(u'\n').mid(top, 20);
    }
    void ExpectShowsFullRendering(const std::string& step)
    {
        SCOPED_TRACE(step);
        const QString expected = ToQString(FullRendering());
        EXPECT_EQ(LinesOnScreen(View().toPlainText()), LinesOnScreen(expected)) << "on screen at once";
        ASSERT_TRUE(QTest::qWaitFor([this] { return !Filler().Pending(); }, 30000));
        EXPECT_TRUE(View().toPlainText() == expected) << "every line once caught up";
        EXPECT_EQ(Filler().Text(), FullRendering()) << "what Copy all, Save text and Print take";
    }
};

TEST_F(TextViewEditsTest, EditsUndoAndRedoShowWhatAFullRenderingShows)
{
    View().verticalScrollBar()->setValue(2500);
    QTextCursor caret(View().document()->findBlockByNumber(2510));
    caret.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 3);
    View().setTextCursor(caret);
    const QTextDocument* document = View().document();
    CueEditPanel& panel = *window->editPanel();
    QUndoStack& history = *window->history()->stack();
    std::mt19937 random(7);
    for (int round = 0; round < 12; ++round) {
        const auto at = static_cast<int>(random() % static_cast<unsigned>(window->workspace().state().CueCount()));
        window->cueTable()->selectRow(round % 2 == 0 ? at : 5);
        switch (round % 4) {
        case 0: window->program().editing.StoreCueField(panel.selectedCue(), CueField::Label, "Renamed\tcue"); break;
        case 1: panel.DuplicateCue(); break;
        case 2: panel.DeleteCue(); break;
        case 3: window->program().editing.StepCueBegin(panel.selectedCue(), StepDirection::Up, 441); break;
        }
        window->workspace().RenderCueList(true);
        ExpectShowsFullRendering("edit " + std::to_string(round));
    }
    for (int undone = 0; history.canUndo() && undone < 12; ++undone) {
        history.undo();
        ExpectShowsFullRendering("undo " + std::to_string(undone));
    }
    for (int redone = 0; history.canRedo() && redone < 12; ++redone) {
        history.redo();
        ExpectShowsFullRendering("redo " + std::to_string(redone));
    }
    EXPECT_EQ(View().document(), document) << "the lines were replaced, not the document";
    EXPECT_EQ(View().verticalScrollBar()->value(), 2500);
}

// A cue inserted above the caret moves the caret's line down with its text;
// renumbering the lines out of sight keeps the caret where it is.
TEST_F(TextViewEditsTest, CaretStaysOnItsTextWhileLinesAreRenumbered)
{
    const std::string before = FromQString(View().document()->findBlockByNumber(2800).text());
    QTextCursor caret(View().document()->findBlockByNumber(2800));
    caret.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 4);
    View().setTextCursor(caret);
    window->cueTable()->selectRow(0);
    window->editPanel()->DuplicateCue();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !Filler().Pending(); }, 30000));
    const QTextCursor after = View().textCursor();
    EXPECT_EQ(after.blockNumber(), 2801);
    EXPECT_EQ(after.positionInBlock(), 4);
    // The same cue, one number higher.
    EXPECT_NE(before.find(") "), std::string::npos);
    EXPECT_EQ(FromQString(after.block().text()).substr(before.find(") ")), before.substr(before.find(") ")));
}

}  // namespace
}  // namespace ms::test
