// The text view after edits of single cues, their undo and their redo: it
// shows what a full rendering of the list shows, keeps the lines on screen
// and the caret with their text, and was never given the text anew.

#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "core/cue_render.h"
#include "main_window_fixture.h"
#include "ui/edit/cue_edit_panel.h"
#include "ui/common/text_codec.h"

namespace ms::test {
namespace {

class TextViewEditsTest : public MainWindowTest {
protected:
    static constexpr int kCues = 3000;

    void SetUp() override
    {
        Start("[SETTINGS]\r\nMaxCues=10000\r\n");
        window->program().dispatch.OpenFileByExtension(CueListFile("long.clt", kCues));
        ASSERT_EQ(CueCountPanel(), QString::number(kCues) + " Cues loaded");
        window->pages()->setCurrentWidget(window->textView());
    }
    void TearDown() override
    {
        window->workspace().history().EditsDiscarded();
        MainWindowTest::TearDown();
    }

    TextLinesView& View() const { return *window->textView(); }
    std::string FullRendering() const
    {
        const Workspace& workspace = window->workspace();
        return RenderCueList(workspace.state().CueArray(), workspace.CurrentRenderContext()).Text;
    }
    // The lines from the first one on screen to a screenful below it.
    QStringList LinesOnScreen() const
    {
        QStringList lines;
        for (int64_t line = View().FirstVisibleLine(); line < View().FirstVisibleLine() + 20; ++line)
            lines.append(View().Line(line));
        return lines;
    }
    void ExpectShowsFullRendering(const std::string& step)
    {
        SCOPED_TRACE(step);
        const QStringList expected = ToQString(FullRendering()).split(u'\n');
        EXPECT_EQ(LinesOnScreen(), expected.mid(View().FirstVisibleLine(), 20));
        EXPECT_EQ(View().LineCount(), expected.size());
        EXPECT_EQ(window->ShownText(), FullRendering()) << "what Copy all, Save text and Print take";
    }
    // The text of a default entry behind its number, which an insertion
    // above changes.
    static QString BehindNumber(const QString& line) { return line.section(u')', 1); }
};

TEST_F(TextViewEditsTest, EditsUndoAndRedoShowWhatAFullRenderingShows)
{
    View().ScrollToLine(2500);
    CueEditPanel& panel = *window->editPanel();
    Workspace& workspace = window->workspace();
    std::mt19937 random(7);
    for (int round = 0; round < 12; ++round) {
        const auto at = static_cast<int>(random() % static_cast<unsigned>(window->workspace().state().CueCount()));
        window->cueTable()->selectRow(round % 2 == 0 ? at : 5);
        switch (round % 4) {
        case 0: window->program().editing.StoreCueField(panel.selectedCue(), CueField::Label, "Renamed\ncue"); break;
        case 1: panel.DuplicateCue(); break;
        case 2: panel.DeleteCue(); break;
        case 3: window->program().editing.StepCueBegin(panel.selectedCue(), StepDirection::Up, 441); break;
        }
        window->workspace().RenderCueList(true);
        ExpectShowsFullRendering("edit " + std::to_string(round));
    }
    for (int undone = 0; workspace.history().CanUndo() && undone < 12; ++undone) {
        workspace.Undo();
        ExpectShowsFullRendering("undo " + std::to_string(undone));
    }
    for (int redone = 0; workspace.history().CanRedo() && redone < 12; ++redone) {
        workspace.Redo();
        ExpectShowsFullRendering("redo " + std::to_string(redone));
    }
}

// Lines inserted or removed above the screen move its first line with its
// text; an edit below leaves it where it is.
TEST_F(TextViewEditsTest, TheFirstVisibleLineStaysWithItsText)
{
    View().ScrollToLine(2500);
    const QString top = BehindNumber(View().Line(2500));
    window->cueTable()->selectRow(2900);
    window->program().editing.StoreCueField(2900, CueField::Label, "Renamed");
    window->workspace().RenderCueList(true);
    EXPECT_EQ(View().FirstVisibleLine(), 2500) << "an edit below";

    window->cueTable()->selectRow(5);
    window->program().editing.StoreCueField(5, CueField::Label, "Two\nlines");
    window->workspace().RenderCueList(true);
    EXPECT_EQ(View().FirstVisibleLine(), 2501) << "an entry above grew by a line";
    window->editPanel()->DuplicateCue();
    EXPECT_EQ(View().FirstVisibleLine(), 2503) << "a two-line entry inserted above";
    EXPECT_EQ(BehindNumber(View().Line(View().FirstVisibleLine())), top);
    window->workspace().Undo();
    window->workspace().Undo();
    EXPECT_EQ(View().FirstVisibleLine(), 2500);
    EXPECT_EQ(View().Line(2500).section(u')', 1), top);
}

// A cue inserted above the caret moves the caret's line down with its text;
// renumbering the lines behind it keeps the caret where it is.
TEST_F(TextViewEditsTest, CaretStaysOnItsTextWhileLinesAreRenumbered)
{
    const QString before = View().Line(2800);
    View().SetCaret({2800, 4});
    window->cueTable()->selectRow(0);
    window->editPanel()->DuplicateCue();
    EXPECT_EQ(View().Caret(), (TextPlace{2801, 4}));
    // The same cue, one number higher.
    EXPECT_NE(View().Line(2801), before);
    EXPECT_EQ(BehindNumber(View().Line(2801)), BehindNumber(before));
}

}  // namespace
}  // namespace ms::test
