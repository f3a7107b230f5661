// The text view on its own: caret keys, selection by keys and mouse, the
// scrolling that keeps the caret in sight, and lines that change under it.

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "ui/text_view/text_lines_view.h"

namespace ms {
namespace {

// Five lines of 10, 0, 10, 25 and 4 characters, the tab in the third counted as one. Places in the
// tests below are line and column in this text, both from 0, so {4, 4} is its very end.
const QString kText = QStringLiteral("first line\n\nthird\tline\na much longer fourth line\nlast");

// A long text made line by line, which remembers which lines were asked for.
class NumberedLines : public TextLineSource {
public:
    explicit NumberedLines(int64_t count) : count_(count) {}
    int64_t LineCount() const override { return count_; }
    QString Line(int64_t line) const override
    {
        asked.insert(line);
        return QStringLiteral("line %1").arg(line);
    }
    // Empty, since the tests on this source check places, rows and the lines asked for, and do not
    // compare the text as a whole.
    QString Text() const override { return {}; }

    // Mutable because Line() is const. As an ordered set it counts a line asked for twice as one,
    // and its first and last entries bound the range that was asked for.
    mutable std::set<int64_t> asked;

private:
    int64_t count_;
};

class TextLinesViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        view.resize(300, 120);
        view.SetSource(std::make_shared<FixedTextLines>(kText));
        view.show();
        // A failure here ends SetUp, and GoogleTest then skips the test's body, so no test runs on
        // a window that was never shown.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        view.setFocus();
    }
    // A shown window takes its new size when the window system says so.
    void ResizeTo(int width, int height)
    {
        view.resize(width, height);
        // A failed assertion returns from this helper alone; the calling test is marked as failed
        // but goes on.
        ASSERT_TRUE(QTest::qWaitFor([&] { return view.size() == QSize(width, height); }));
    }
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) { QTest::keyClick(&view, key, modifiers); }
    void PaintOnce()
    {
        QImage image(view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        // Paints at once instead of waiting for the event loop, so a caller that clears the record
        // of asked lines first sees those of this one paint. The picture itself is thrown away.
        view.viewport()->render(&painter);
    }

    TextLinesView view;
};

TEST_F(TextLinesViewTest, CaretKeysMoveAsInATextField)
{
    struct Case {
        const char* name;
        TextPlace from;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        TextPlace to;
    };
    const Case cases[] = {
        {"right at a line's end", {0, 10}, Qt::Key_Right, {}, {1, 0}},
        {"left at a line's start", {1, 0}, Qt::Key_Left, {}, {0, 10}},
        {"right within", {2, 5}, Qt::Key_Right, {}, {2, 6}},
        {"left at the very start", {0, 0}, Qt::Key_Left, {}, {0, 0}},
        {"right at the very end", {4, 4}, Qt::Key_Right, {}, {4, 4}},
        {"down onto an empty line", {0, 8}, Qt::Key_Down, {}, {1, 0}},
        {"down onto a shorter line", {3, 20}, Qt::Key_Down, {}, {4, 4}},
        {"up on the first line", {0, 3}, Qt::Key_Up, {}, {0, 3}},
        {"home", {3, 7}, Qt::Key_Home, {}, {3, 0}},
        {"end", {3, 7}, Qt::Key_End, {}, {3, 25}},
        {"control home", {3, 7}, Qt::Key_Home, Qt::ControlModifier, {0, 0}},
        {"control end", {1, 0}, Qt::Key_End, Qt::ControlModifier, {4, 4}},
        {"page down stops at the last line", {0, 2}, Qt::Key_PageDown, {}, {4, 2}},
        {"page up stops at the first line", {4, 2}, Qt::Key_PageUp, {}, {0, 2}},
    };
    // The page cases expect one key press to cross all five lines, and the 120 pixels of SetUp may
    // hold fewer in some fonts.
    ResizeTo(300, 400);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one view, so each sets its own start. A column kept from an earlier case
        // would show in the page cases, which begin and end in column 2.
        view.SetCaret(c.from);
        Press(c.key, c.modifiers);
        EXPECT_EQ(view.Caret(), c.to);
        EXPECT_FALSE(view.HasSelection());
    }
}

// Up and Down aim for the column they started from, over shorter lines.
TEST_F(TextLinesViewTest, UpAndDownKeepTheirColumnOverShortLines)
{
    view.SetCaret({0, 8});
    Press(Qt::Key_Down);
    Press(Qt::Key_Down);
    EXPECT_EQ(view.Caret(), (TextPlace{2, 8}));
    Press(Qt::Key_Down);
    Press(Qt::Key_Down);
    // The caret passed {3, 8} on the way; "last" has four characters, so it stops at its end.
    EXPECT_EQ(view.Caret(), (TextPlace{4, 4}));
    Press(Qt::Key_Up);
    // Being cut to column 4 on the last line did not replace the column aimed for.
    EXPECT_EQ(view.Caret(), (TextPlace{3, 8}));
}

TEST_F(TextLinesViewTest, ShiftKeysSelectAcrossLinesAndTheSelectionIsCopiedFromTheSource)
{
    QSignalSpy changed(&view, &TextLinesView::selectionChanged);
    view.SetCaret({0, 6});
    Press(Qt::Key_Down, Qt::ShiftModifier);
    Press(Qt::Key_Down, Qt::ShiftModifier);
    // The caret went from {0, 6} to {1, 0}, {2, 6} and now {2, 7}, so the selection ends behind
    // "third", the tab and one letter.
    Press(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_TRUE(view.HasSelection());
    EXPECT_EQ(view.Anchor(), (TextPlace{0, 6}));
    EXPECT_EQ(view.SelectedText(), QStringLiteral("line\n\nthird\tl"));
    EXPECT_GE(changed.size(), 3);

    // Backwards from the caret reads the same way round.
    view.SetCaret({3, 6});
    // The second argument keeps the anchor at {3, 6}, which leaves the caret before it.
    view.SetCaret({2, 2}, true);
    EXPECT_EQ(view.SelectedText(), QStringLiteral("ird\tline\na much"));

    // Signals sent by the steps above must not count towards the exact numbers below.
    changed.clear();
    Press(Qt::Key_Right);
    EXPECT_FALSE(view.HasSelection());
    EXPECT_EQ(changed.size(), 1) << "the selection went away";
    Press(Qt::Key_Right);
    EXPECT_EQ(changed.size(), 1) << "no selection came or went";

    Press(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(view.SelectedText(), kText);
}

TEST_F(TextLinesViewTest, ClickPlacesTheCaretUnderTheMouseAndDragSelects)
{
    const TextPlace third{3, 7};
    // PlaceRect is in the viewport's coordinates, so the mouse events go to the viewport and not
    // to the view. A hit in the middle of a place's rectangle must give that place, not the one
    // after it.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.PlaceRect(third).center());
    EXPECT_EQ(view.Caret(), third);
    EXPECT_FALSE(view.HasSelection());

    const QPoint from = view.PlaceRect({0, 2}).center();
    const QPoint to = view.PlaceRect({2, 3}).center();
    QTest::mousePress(view.viewport(), Qt::LeftButton, {}, from);
    // For a move event Qt reports no button as the cause and lists those held down separately; the
    // held left button is what makes this a drag.
    QMouseEvent move(QEvent::MouseMove, to, view.viewport()->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &move);
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, to);
    EXPECT_EQ(view.SelectedText(), QStringLiteral("rst line\n\nthi"));

    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::ShiftModifier, view.PlaceRect({4, 1}).center());
    EXPECT_EQ(view.Anchor(), (TextPlace{0, 2})) << "Shift and a click reach from the anchor";
    EXPECT_EQ(view.Caret(), (TextPlace{4, 1}));
}

TEST_F(TextLinesViewTest, TheCaretIsScrolledIntoSightAndOnlyLinesInSightArePainted)
{
    auto lines = std::make_shared<NumberedLines>(1'000'000);
    view.SetSource(lines);
    const auto caretInSight = [this] {
        const int64_t top = view.FirstVisibleLine();
        // The division leaves out a row cut off at the bottom: 118 pixels at a line spacing of 17
        // give 6 rows, and a caret on the seventh counts as out of sight.
        const int rows = view.viewport()->height() / view.fontMetrics().lineSpacing();
        return view.Caret().line >= top && view.Caret().line < top + rows;
    };
    Press(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(view.Caret().line, 999'999);
    EXPECT_TRUE(caretInSight());
    Press(Qt::Key_PageUp);
    Press(Qt::Key_PageUp);
    EXPECT_TRUE(caretInSight());
    view.SetCaret({500'000, 3});
    EXPECT_TRUE(caretInSight());

    // The caret moves above may have asked for lines of their own, far from the present screen.
    lines->asked.clear();
    PaintOnce();
    ASSERT_FALSE(lines->asked.empty());
    EXPECT_GE(*lines->asked.begin(), view.FirstVisibleLine());
    // Twenty is a loose limit for a view 120 pixels high, but tiny beside the million lines of the
    // source.
    EXPECT_LE(*lines->asked.rbegin(), view.FirstVisibleLine() + 20) << "a paint asks for what is on screen";
}

// Lines inserted or removed above move the first visible line and the
// caret with their text; changes below leave them.
TEST_F(TextLinesViewTest, ChangedLinesMoveTheScreenAndTheCaretAsADocumentWould)
{
    ResizeTo(300, 400);
    view.SetSource(std::make_shared<NumberedLines>(1000));
    view.ScrollToLine(400);
    view.SetCaret({410, 2});
    ASSERT_EQ(view.FirstVisibleLine(), 400) << "the caret is in sight already";
    struct Case {
        const char* name;
        TextLineSplice splice;
        int64_t top;
        TextPlace caret;
    };
    const Case cases[] = {
        {"two lines inserted above", {100, 0, 2}, 402, {412, 2}},
        {"three lines removed above", {10, 3, 0}, 399, {409, 2}},
        {"a line changed below", {600, 1, 1}, 399, {409, 2}},
        {"lines inserted below", {700, 0, 5}, 399, {409, 2}},
        {"the caret's line replaced by two", {409, 1, 2}, 399, {409, 2}},
        {"the caret's lines removed", {405, 10, 0}, 399, {405, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The source keeps its 1000 lines throughout; the expected places follow from the splice
        // alone.
        view.SourceChanged(std::span(&c.splice, 1));
        EXPECT_EQ(view.FirstVisibleLine(), c.top);
        EXPECT_EQ(view.Caret(), c.caret);
    }
}

TEST_F(TextLinesViewTest, AWrappedTextIsBrokenIntoRowsThatFitTheWidth)
{
    const QString sentence = QStringLiteral("Press F1 or choose the manual from the help menu to read how it works.");
    const QString text = sentence + QStringLiteral("\n\nshort");
    ResizeTo(160, 300);
    view.SetSource(std::make_shared<FixedTextLines>(text), true);
    ASSERT_TRUE(view.WrapsLines());
    const int64_t rows = view.LineCount();
    ASSERT_GT(rows, 3) << "the sentence takes several rows";
    QString joined;
    // The last two rows are the empty line and "short", so all rows before them belong to the
    // sentence.
    for (int64_t row = 0; row < rows - 2; ++row) {
        joined += view.Line(row);
        // The blank where a row breaks stays in the row, as the joined text needs it, but it may
        // hang over the edge; hence the trimming before measuring.
        EXPECT_LE(view.fontMetrics().horizontalAdvance(view.Line(row).trimmed()), view.viewport()->width())
            << view.Line(row).toStdString();
    }
    EXPECT_EQ(joined, sentence) << "nothing lost or added where the rows break";
    EXPECT_EQ(view.Line(rows - 2), QString());
    EXPECT_EQ(view.Line(rows - 1), QStringLiteral("short"));
    EXPECT_EQ(view.Text(), text);

    // Three rows are the least this text can have, one for each of its lines.
    ResizeTo(1200, 300);
    EXPECT_EQ(view.LineCount(), 3) << "a wider view takes the sentence in one row";
    QFont large = view.font();
    large.setPointSize(large.pointSize() * 4);
    view.setFont(large);
    EXPECT_GT(view.LineCount(), 3) << "a larger font breaks the sentence again";
}

// A window that closes before it is painted (a batch run) lays out none of
// its text; a question about the rows lays it out for the present width and font.
TEST(TextLinesViewLayout, AWrappedTextIsBrokenWhenPaintedOrAskedForNotOnEveryChange)
{
    TextLinesView closed;
    closed.resize(400, 300);
    closed.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&closed));
    QApplication::processEvents();  // what the first paint left to do
    // Hidden before the source is set, so that no paint can ask for its lines.
    closed.hide();
    auto lines = std::make_shared<NumberedLines>(40);
    closed.SetSource(lines, true);
    QFont large = closed.font();
    large.setPointSize(large.pointSize() + 2);
    closed.setFont(large);
    closed.resize(500, 300);
    // Gives work put off by the new source, font and size its chance to run before the record is
    // checked.
    QApplication::processEvents();
    EXPECT_TRUE(lines->asked.empty()) << "no line measured before it is needed";
    EXPECT_EQ(closed.LineCount(), 40) << "each short line is one row";
    // Counting the rows of a wrapped text needs the width of each line, so all 40 were asked for.
    EXPECT_EQ(lines->asked.size(), 40u);
}

// The welcome text is wrapped and the listing that replaces it is not; a listing that arrives
// before the welcome text was ever painted (a batch run) must not be broken into rows, or a
// million lines are laid out one by one.
TEST_F(TextLinesViewTest, AnUnwrappedSourceThatReplacesAnUnpaintedWrappedOneIsNotBroken)
{
    ResizeTo(160, 300);
    view.SetSource(std::make_shared<FixedTextLines>(QStringLiteral("a welcome text to be wrapped when painted")), true);
    auto lines = std::make_shared<NumberedLines>(40);
    // Without the second argument the source is not wrapped. The wrapped text before it was never
    // painted, so a layout still due for it must not fall on these lines.
    view.SetSource(lines);
    EXPECT_FALSE(view.WrapsLines());
    EXPECT_EQ(view.LineCount(), 40);
    EXPECT_TRUE(lines->asked.empty()) << "no line laid out to count the rows of an unwrapped text";
}

TEST_F(TextLinesViewTest, ANewSourceShowsItsStart)
{
    view.SetSource(std::make_shared<NumberedLines>(1000));
    // Brings the view far down, past the five lines of the next text, so that a kept caret or
    // scroll position would show.
    view.SetCaret({700, 2});
    view.SetSource(std::make_shared<FixedTextLines>(kText));
    EXPECT_EQ(view.FirstVisibleLine(), 0);
    EXPECT_EQ(view.Caret(), (TextPlace{}));
    EXPECT_EQ(view.Text(), kText);
}

}  // namespace
}  // namespace ms
