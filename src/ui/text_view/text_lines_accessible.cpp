/*
 * Presents the text view to assistive tools as one text addressed by int offsets. Calls turn
 * offsets into places, let the view read or change its lines, caret and anchor, and turn the
 * answer back into offsets; the object keeps no text or selection of its own. Word and sentence
 * lookups go through InLine, which hands a single line to Qt's helpers. Qt makes the object
 * through Create, once InstallTextLinesAccessible has registered it.
 */
#include "ui/text_view/text_lines_accessible.h"

#include <algorithm>
#include <climits>

#include "ui/text_view/text_lines_view.h"

namespace ms {
namespace {

// One line as a text of its own, so Qt's word and sentence helpers, which
// read the whole text they are given, read no more than the line.
class LineText : public QAccessibleTextInterface {
public:
    explicit LineText(QString text) : text_(std::move(text)) {}
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int start, int end) const override { return text_.mid(start, end - start); }
    int characterCount() const override { return static_cast<int>(text_.size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int*, int*) const override { return {}; }

private:
    QString text_;
};

// Qt may ask a factory about objects of other classes; null leaves those to other factories.
QAccessibleInterface* Create(const QString&, QObject* object)
{
    auto* view = qobject_cast<TextLinesView*>(object);
    return view ? new TextLinesAccessible(view) : nullptr;
}

// Qt's interface counts in int while the view counts in int64_t: an offset of 3000000000 is
// reported as 2147483647.
int Clipped(int64_t offset)
{
    return static_cast<int>(std::min<int64_t>(offset, INT_MAX));
}

}  // namespace

TextLinesAccessible::TextLinesAccessible(TextLinesView* view) : QAccessibleWidget(view, QAccessible::EditableText) {}

TextLinesView& TextLinesAccessible::View() const
{
    return *static_cast<TextLinesView*>(widget());
}

void* TextLinesAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The cast moves the pointer to the text interface base, which can no longer be done once it
    // is a void*.
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State TextLinesAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = true;
    state.multiLine = true;
    state.focusable = true;
    state.selectableText = true;
    return state;
}

void TextLinesAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0 || !View().HasSelection()) return;
    // The anchor may lie behind the caret, so the two are sorted: anchor 9 and caret 4 give 4 to
    // 9.
    const TextLinesView& view = View();
    *startOffset = Clipped(view.OffsetOf(std::min(view.Anchor(), view.Caret())));
    *endOffset = Clipped(view.OffsetOf(std::max(view.Anchor(), view.Caret())));
}

int TextLinesAccessible::selectionCount() const
{
    return View().HasSelection() ? 1 : 0;
}

// The view holds one selection: a new one replaces it.
void TextLinesAccessible::addSelection(int startOffset, int endOffset)
{
    setSelection(0, startOffset, endOffset);
}

void TextLinesAccessible::removeSelection(int selectionIndex)
{
    // Setting the caret where it already is brings the anchor to it, which ends the selection.
    if (selectionIndex == 0) View().SetCaret(View().Caret());
}

void TextLinesAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex != 0) return;
    // The first call puts anchor and caret at the start, the second moves the caret alone, so a
    // start after the end selects backwards.
    View().SetCaret(View().PlaceOfOffset(startOffset));
    View().SetCaret(View().PlaceOfOffset(endOffset), true);
}

int TextLinesAccessible::cursorPosition() const
{
    return Clipped(View().OffsetOf(View().Caret()));
}

void TextLinesAccessible::setCursorPosition(int position)
{
    View().SetCaret(View().PlaceOfOffset(position));
}

QString TextLinesAccessible::text(int startOffset, int endOffset) const
{
    return View().TextBetween(View().PlaceOfOffset(startOffset), View().PlaceOfOffset(endOffset));
}

int TextLinesAccessible::characterCount() const
{
    return Clipped(View().CharacterCount());
}

QString TextLinesAccessible::LineAround(int64_t line, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = -1;
    // A line outside the text leaves both offsets at -1, which also answers requests before the
    // first or after the last line.
    if (line < 0 || line >= View().LineCount()) return {};
    const QString text = View().Line(line);
    *startOffset = Clipped(View().OffsetOf({line, 0}));
    *endOffset = Clipped(View().OffsetOf({line, static_cast<int>(text.size())}));
    return text;
}

QString TextLinesAccessible::InLine(Lookup lookup, int offset, QAccessible::TextBoundaryType boundary,
                                    int* startOffset, int* endOffset) const
{
    const TextPlace place = View().PlaceOfOffset(offset);
    const int lineStart = Clipped(View().OffsetOf({place.line, 0}));
    const LineText line(View().Line(place.line));
    // LineText inherits Qt's own lookups, so the call does not come back to the overrides of this
    // class. With a line starting at 10, offset 13 is looked up as 3, and a word found at 2 to 6
    // is reported as 12 to 16.
    const QString found = (line.*lookup)(offset - lineStart, boundary, startOffset, endOffset);
    // A negative offset means nothing was found and must not be shifted.
    if (*startOffset >= 0) *startOffset += lineStart;
    if (*endOffset >= 0) *endOffset += lineStart;
    return found;
}

void InstallTextLinesAccessible()
{
    // A function pointer in Qt's list: nothing is built until a tool asks.
    static const bool installed = [] {
        QAccessible::installFactory(&Create);
        return true;
    }();
    (void)installed;
}

}  // namespace ms
