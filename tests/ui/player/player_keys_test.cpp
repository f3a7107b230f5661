// The player as the keys and double-clicks of the window drive it: which cue
// they start, with which range, and when they stop instead.

#include <QApplication>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextBlock>

#include <algorithm>

#include "fake_audio_output.h"
#include "main_window_fixture.h"
#include "wav_builder.h"

namespace ms::test {
namespace {

constexpr int32_t kRate = 44100;
constexpr int32_t kFileFrames = 4 * kRate;

class PlayerKeysTest : public MainWindowTest {
protected:
    FakeAudioOutput output;

    // A 4 s file whose list holds "Intro", a 0.5 s range at 1 s, and
    // "Verse", a point at 2 s followed by "Outro", a point at 3 s. Lead-in
    // and lead-out are short enough to stay inside the file.
    void SetUp() override
    {
        Start();
        const std::string wav = WavBuilder()
                                    .Fmt()
                                    .Data(SampleBytes(size_t{kFileFrames} * 4))
                                    .Add(CueChunk({{1, kRate, kRate}, {2, 2 * kRate, 2 * kRate}, {3, 3 * kRate, 3 * kRate}}))
                                    .Add(ListChunk("adtl", LablChunk(1, "Intro") + LablChunk(2, "Verse") +
                                                               LablChunk(3, "Outro") + LtxtChunk(1, kRate / 2, "rgn ")))
                                    .WriteTo(folder.File("take1.wav"));
        window->program().dispatch.OpenFileByExtension(wav);
        window->RunCommand(Command::Read);
        ASSERT_EQ(CueCountPanel(), "3 Cues loaded");
        Settings& settings = window->workspace().state().settings;
        settings.CuePlayerPreAuditionTime = "0.5";
        settings.CuePlayerPostAuditionTime = "0.25";
        window->program().player.AttachOutput(output);
        Activate();
    }

    // The device is the test's: the window, and with it the player, must be
    // gone before it.
    void TearDown() override
    {
        MainWindowTest::TearDown();
        window.reset();
    }

    const CuePlayerState& Player() const { return window->program().player.player()->State(); }
    bool Playing() const { return window->program().player.player()->Playing(); }
    int Opens() const
    {
        return static_cast<int>(std::count_if(output.events.begin(), output.events.end(),
                                              [](const std::string& e) { return e.starts_with("open "); }));
    }
    int SkipPosition() const { return window->findChild<QSpinBox*>(QStringLiteral("UpDownPlay"))->value(); }

    // The text view's line showing `label`, with the caret put on it.
    int64_t PutCaretOn(const char* label)
    {
        TextLinesView* view = window->textView();
        const int64_t found = LineHolding(*view, QString::fromLatin1(label));
        EXPECT_GE(found, 0) << label << " is not shown";
        view->SetCaret({found, 0});
        return found;
    }

    void ShowTableRow(int row)
    {
        window->pages()->setCurrentWidget(window->editPage());
        window->cueTable()->selectRow(row);
        window->cueTable()->setFocus();
    }

    void Press(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }
};

TEST_F(PlayerKeysTest, SpaceStartsTheCueUnderTheCaretAndStopsOnTheNextPress)
{
    window->textView()->setFocus();
    PutCaretOn("Verse");
    Press(Qt::Key_Space);
    ASSERT_TRUE(Playing());
    EXPECT_EQ(Player().PlayCueIndex, 1);
    EXPECT_EQ(Player().PlayStart, 2 * kRate);
    EXPECT_EQ(Player().PlayLength, kRate) << "a point plays until the next cue";
    EXPECT_EQ(Opens(), 1);

    // Stopping selects the cue now under the caret and starts nothing.
    PutCaretOn("Outro");
    Press(Qt::Key_Space);
    EXPECT_FALSE(Playing());
    EXPECT_FALSE(output.open);
    EXPECT_EQ(SkipPosition(), 3);
    EXPECT_EQ(Opens(), 1);

    Press(Qt::Key_Space);
    ASSERT_TRUE(Playing());
    EXPECT_EQ(Player().PlayCueIndex, 2);
}

// The read-only view still has a caret that the arrow keys move, so the
// keys can reach every cue without the mouse; typing changes nothing.
TEST_F(PlayerKeysTest, ArrowKeysMoveTheCaretTheKeysPlayFrom)
{
    TextLinesView* view = window->textView();
    view->setFocus();
    const QString shown = view->Text();
    const int64_t intro = PutCaretOn("Intro");
    Press(Qt::Key_Down);
    EXPECT_EQ(view->Caret().line, intro + 1);
    Press(Qt::Key_F6);
    ASSERT_TRUE(Playing());
    EXPECT_EQ(Player().PlayCueIndex, 1) << "Verse, the line below Intro";

    Press(Qt::Key_Down);
    Press(Qt::Key_Up);
    Press(Qt::Key_Up);
    EXPECT_EQ(view->Caret().line, intro);
    QTest::keyClicks(view, QStringLiteral("xy"));
    QTest::keyClick(view, Qt::Key_Backspace);
    EXPECT_EQ(view->Text(), shown);
}

TEST_F(PlayerKeysTest, TabLeavesTheTableAndShiftTabComesBack)
{
    ShowTableRow(1);
    QTableView* table = window->cueTable();
    const QModelIndex before = table->currentIndex();
    const int scrolled = table->horizontalScrollBar()->value();
    QTest::keyClick(table, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), table);
    EXPECT_EQ(table->currentIndex(), before);
    EXPECT_EQ(table->horizontalScrollBar()->value(), scrolled);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), table);
    EXPECT_EQ(table->currentIndex(), before);
}

TEST_F(PlayerKeysTest, SpaceOnALineWithoutCueDoesNothing)
{
    window->textView()->setFocus();
    QTest::keyClick(window->textView(), Qt::Key_End, Qt::ControlModifier);
    ASSERT_EQ(window->program().player.CueAtTextLine(window->textView()->Caret().line), -1)
        << "the last line shows a cue";
    Press(Qt::Key_Space);
    EXPECT_FALSE(Playing());
    EXPECT_TRUE(output.events.empty());
}

// F6 plays the cue's own range and F7 adds lead-in and lead-out, whatever
// the option said before; the keys leave the option as they played.
TEST_F(PlayerKeysTest, F6PlaysTheCueNormallyAndF7Extended)
{
    struct Case {
        Qt::Key key;
        bool fromTable;
        bool extendBefore;
        int32_t playStart;
        int32_t playLength;
        bool extendAfter;
    };
    const int32_t leadIn = kRate / 2;
    const int32_t leadOut = kRate / 4;
    const Case cases[] = {
        {Qt::Key_F6, false, true, kRate, kRate / 2, false},
        {Qt::Key_F6, true, true, kRate, kRate / 2, false},
        {Qt::Key_F7, false, false, kRate - leadIn, kRate / 2 + leadIn + leadOut, true},
        {Qt::Key_F7, true, false, kRate - leadIn, kRate / 2 + leadIn + leadOut, true},
    };
    Settings& settings = window->workspace().state().settings;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.key == Qt::Key_F6 ? "F6" : "F7") << (c.fromTable ? " table" : " text"));
        settings.CuePlayerPrePostAudition = c.extendBefore;
        if (c.fromTable) {
            // The table's row decides there, not the text view's caret.
            PutCaretOn("Verse");
            ShowTableRow(0);
        } else {
            window->pages()->setCurrentWidget(window->textView());
            window->textView()->setFocus();
            PutCaretOn("Intro");
        }
        Press(c.key);
        ASSERT_TRUE(Playing());
        EXPECT_EQ(Player().PlayCueIndex, 0);
        EXPECT_EQ(Player().CueStart, kRate);
        EXPECT_EQ(Player().PlayStart, c.playStart);
        EXPECT_EQ(Player().PlayLength, c.playLength);
        EXPECT_EQ(settings.CuePlayerPrePostAudition, c.extendAfter);
    }
}

TEST_F(PlayerKeysTest, DoubleClickOnATableRowPlaysItsCue)
{
    ShowTableRow(0);
    QTableView* table = window->cueTable();
    const QPoint at = table->visualRect(table->model()->index(2, 1)).center();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(table->viewport(), Qt::LeftButton, {}, at);
    ASSERT_TRUE(Playing());
    EXPECT_EQ(Player().PlayCueIndex, 2);
    EXPECT_EQ(Player().PlayStart, 3 * kRate);
    EXPECT_EQ(SkipPosition(), 3);
}

// The caret starts elsewhere: the line clicked decides, and the
// double-click leaves the caret there without selecting a word.
TEST_F(PlayerKeysTest, DoubleClickOnATextLinePlaysItsCue)
{
    TextLinesView* view = window->textView();
    view->setFocus();
    const int64_t verseLine = PutCaretOn("Verse");
    PutCaretOn("Intro");
    const QPoint at = view->PlaceRect({verseLine, 0}).center() + QPoint(4, 0);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, at);
    ASSERT_TRUE(Playing());
    EXPECT_EQ(Player().PlayCueIndex, 1);
    EXPECT_EQ(view->Caret().line, verseLine);
    EXPECT_FALSE(view->HasSelection());
}

}  // namespace
}  // namespace ms::test
