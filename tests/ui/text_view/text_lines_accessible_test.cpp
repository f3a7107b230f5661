// The text view as a screen reader reads it through Qt's accessibility:
// the whole text, lines, caret and selection, and text that changes.

#include <QAccessible>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "ui/text_view/text_lines_view.h"

namespace ms {
namespace {

// A clef outside the basic plane counts two UTF-16 units.
const QString kText = QString::fromUtf8("first line\nzweite Zeile: Größe \xF0\x9D\x84\x9E\n\nlast one");

// A text whose lines can be swapped, as a re-rendered list's are.
class ChangingLines : public TextLineSource {
public:
    explicit ChangingLines(QStringList lines) : lines(std::move(lines)) {}
    int64_t LineCount() const override { return lines.size(); }
    // Records each request in asked, also one for a line out of range, which reads as an empty
    // string instead of indexing the list.
    QString Line(int64_t line) const override
    {
        asked.insert(line);
        return line >= 0 && line < lines.size() ? lines[line] : QString();
    }
    // Joins the list directly and leaves asked alone, so asked holds just the requests made
    // through Line.
    QString Text() const override { return lines.join(u'\n'); }

    QStringList lines;
    mutable std::set<int64_t> asked;
};

class TextLinesAccessibleTest : public ::testing::Test {
protected:
    // The order matters: the text interface comes from the accessible one, which is queried for
    // the view once it is on screen. A failed assertion here keeps the test body from running, so
    // the tests use both pointers without checking them.
    void SetUp() override
    {
        view.resize(300, 200);
        view.SetSource(std::make_shared<FixedTextLines>(kText));
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        accessible = QAccessible::queryAccessibleInterface(&view);
        ASSERT_NE(accessible, nullptr);
        text = accessible->textInterface();
        ASSERT_NE(text, nullptr);
    }

    TextLinesView view;
    // Borrowed: Qt caches the interface of a widget and owns it, so the fixture must not delete
    // it.
    QAccessibleInterface* accessible = nullptr;
    QAccessibleTextInterface* text = nullptr;
};

TEST_F(TextLinesAccessibleTest, IsAReadOnlyMultiLineText)
{
    EXPECT_EQ(accessible->role(), QAccessible::EditableText);
    const QAccessible::State state = accessible->state();
    EXPECT_TRUE(state.readOnly);
    EXPECT_TRUE(state.multiLine);
    EXPECT_TRUE(state.focusable);
}

TEST_F(TextLinesAccessibleTest, ReadsTheWholeTextAndPartsOfIt)
{
    EXPECT_EQ(text->characterCount(), kText.size());
    EXPECT_EQ(text->text(0, text->characterCount()), view.Text());
    // The end offset is exclusive: 6 to 9 are "line", 10 is the line feed and 11 to 16 are
    // "zweite".
    EXPECT_EQ(text->text(6, 17), QStringLiteral("line\nzweite"));
    EXPECT_EQ(text->text(kText.indexOf(u"Gr"), kText.indexOf(u"Gr") + 5), QString::fromUtf8("Größe"));
}

TEST_F(TextLinesAccessibleTest, CaretOffsetFollowsTheViewAndMovesIt)
{
    view.SetCaret({1, 7});
    EXPECT_EQ(text->cursorPosition(), 11 + 7);
    view.SetCaret({3, 2});
    EXPECT_EQ(text->cursorPosition(), kText.indexOf(u"last") + 2);

    text->setCursorPosition(kText.indexOf(u"Zeile"));
    EXPECT_EQ(view.Caret(), (TextPlace{1, 7}));
    // The offset of a line feed is the end of the line before it.
    text->setCursorPosition(10);
    EXPECT_EQ(view.Caret(), (TextPlace{0, 10}));
}

TEST_F(TextLinesAccessibleTest, LineAtOffsetIsTheCaretsLine)
{
    view.SetCaret({1, 3});
    int start = -1;
    int end = -1;
    // The caret is at offset 14. The line found spans 11 to 33, its 22 units without the line
    // feed.
    const QString line = text->textAtOffset(text->cursorPosition(), QAccessible::LineBoundary, &start, &end);
    EXPECT_EQ(line, view.Line(1));
    EXPECT_EQ(start, 11);
    EXPECT_EQ(end, 11 + view.Line(1).size());

    EXPECT_EQ(text->textBeforeOffset(text->cursorPosition(), QAccessible::LineBoundary, &start, &end), "first line");
    EXPECT_EQ(text->textAfterOffset(text->cursorPosition(), QAccessible::LineBoundary, &start, &end), QString());
    // The next line is empty but still has a position: 34, just past the line feed at 33.
    EXPECT_EQ(start, 11 + view.Line(1).size() + 1);
    EXPECT_EQ(text->textAtOffset(text->characterCount() - 1, QAccessible::LineBoundary, &start, &end), "last one");
}

TEST_F(TextLinesAccessibleTest, CharactersOutsideTheBasicPlaneAreReadWhole)
{
    const int clef = kText.indexOf(QString::fromUtf8("\xF0\x9D\x84\x9E"));
    int start = -1;
    int end = -1;
    EXPECT_EQ(text->textAtOffset(clef, QAccessible::CharBoundary, &start, &end), QString::fromUtf8("\xF0\x9D\x84\x9E"));
    // A result of one unit would split the surrogate pair.
    EXPECT_EQ(end - start, 2);
    EXPECT_EQ(text->textAfterOffset(clef, QAccessible::CharBoundary, &start, &end), "\n");
    EXPECT_EQ(start, clef + 2);
    // Trimming here, and left(5) below, leave open whether a word's range takes in the space or
    // colon after it.
    EXPECT_EQ(text->textAtOffset(3, QAccessible::WordBoundary, &start, &end).trimmed(), "first");
    EXPECT_EQ(text->textAtOffset(kText.indexOf(u"Zeile") + 1, QAccessible::WordBoundary, &start, &end).left(5),
              "Zeile");
    EXPECT_EQ(start, kText.indexOf(u"Zeile"));
}

TEST_F(TextLinesAccessibleTest, SelectionIsTheViewsBothWays)
{
    EXPECT_EQ(text->selectionCount(), 0);
    view.SetCaret({0, 6});
    // Passing true keeps the anchor at {0, 6}, so the selection runs from offset 6 to 17.
    view.SetCaret({1, 6}, true);
    ASSERT_EQ(text->selectionCount(), 1);
    int start = -1;
    int end = -1;
    text->selection(0, &start, &end);
    EXPECT_EQ(text->text(start, end), view.SelectedText());
    EXPECT_EQ(text->text(start, end), "line\nzweite");

    const int from = kText.indexOf(u"Größe");
    const int to = kText.indexOf(u"last") + 2;
    // Offsets 25 to 37 cross the clef and the empty line, so a miscount of either would shift the
    // selected text.
    text->setSelection(0, from, to);
    EXPECT_EQ(view.SelectedText(), kText.mid(from, to - from));
    text->removeSelection(0);
    EXPECT_FALSE(view.HasSelection());
    text->addSelection(0, 5);
    EXPECT_EQ(view.SelectedText(), "first");
}

TEST_F(TextLinesAccessibleTest, ReadsTheNewTextAfterTheSourceChanges)
{
    // Ask once, so any offsets kept from the old text would be stale.
    ASSERT_EQ(text->characterCount(), kText.size());
    auto lines = std::make_shared<ChangingLines>(QStringList{"a", "bb", "ccc"});
    view.SetSource(lines);
    EXPECT_EQ(text->text(0, text->characterCount()), "a\nbb\nccc");

    lines->lines = {"a much longer first line", "bb", "ccc", "dddd"};
    const TextLineSplice splices[] = {{0, 1, 1}, {3, 0, 1}};
    view.SourceChanged(splices);
    EXPECT_EQ(text->characterCount(), lines->Text().size());
    EXPECT_EQ(text->text(0, text->characterCount()), lines->Text());
    int start = -1;
    int end = -1;
    // The new first line has 24 characters, so "bb" covers 25 and 26. In the old text it began at
    // 2.
    EXPECT_EQ(text->textAtOffset(26, QAccessible::LineBoundary, &start, &end), "bb");
}

TEST_F(TextLinesAccessibleTest, ReadingNearTheTopMakesOnlyTheLinesBefore)
{
    QStringList many;
    for (int i = 0; i < 100000; ++i) many << QStringLiteral("line %1").arg(i);
    auto lines = std::make_shared<ChangingLines>(many);
    view.SetSource(lines);
    // Setting the source may ask for lines too; clearing leaves the requests made by the caret and
    // the reads below.
    lines->asked.clear();
    view.SetCaret({3, 2});
    EXPECT_EQ(text->cursorPosition(), 3 * 7 + 2);
    EXPECT_EQ(text->text(0, 6), "line 0");
    EXPECT_LT(lines->asked.size(), 1000u);
}

}  // namespace
}  // namespace ms
