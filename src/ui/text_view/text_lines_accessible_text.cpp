// The text view's accessible text by boundaries and by geometry, and the
// notices of its changes.

#include <QAccessible>
#include <algorithm>
#include <climits>

#include "ui/text_view/text_lines_accessible.h"
#include "ui/text_view/text_lines_view.h"

namespace ms {
namespace {

int64_t LineOf(const TextLinesView& view, int offset)
{
    return view.PlaceOfOffset(offset).line;
}

}  // namespace

// Characters come from text(), lines and paragraphs from LineAround, words and sentences from Qt's
// helpers on one line. textBeforeOffset and textAfterOffset build on this method for characters.
QString TextLinesAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                                          int* endOffset) const
{
    switch (boundary) {
    case QAccessible::CharBoundary: {
        const int count = characterCount();
        *startOffset = *endOffset = -1;
        // The offset just past the last character can hold the caret but has no character, so it
        // yields -1 offsets.
        if (offset < 0 || offset >= count) return {};
        const QString one = text(offset, offset + 1);
        // A character outside the basic plane is two units.
        const int length = one.size() == 1 && one[0].isHighSurrogate() && offset + 2 <= count ? 2 : 1;
        *startOffset = offset;
        *endOffset = offset + length;
        // A pair is read again as a whole, so offset 5 gives the text from 5 to 7.
        return length == 1 ? one : text(offset, offset + 2);
    }
    case QAccessible::LineBoundary:
    case QAccessible::ParagraphBoundary: return LineAround(LineOf(View(), offset), startOffset, endOffset);
    case QAccessible::NoBoundary:
        *startOffset = 0;
        *endOffset = characterCount();
        return text(0, *endOffset);
    default: return InLine(&QAccessibleTextInterface::textAtOffset, offset, boundary, startOffset, endOffset);
    }
}

QString TextLinesAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                                              int* endOffset) const
{
    switch (boundary) {
    case QAccessible::CharBoundary:
        // Nothing stands before offset 0, so the break leads to the -1 offsets at the end.
        if (offset <= 0) break;
        return textAtOffset(offset - 1, boundary, startOffset, endOffset);
    case QAccessible::LineBoundary:
    case QAccessible::ParagraphBoundary: return LineAround(LineOf(View(), offset) - 1, startOffset, endOffset);
    case QAccessible::NoBoundary: break;
    default: return InLine(&QAccessibleTextInterface::textBeforeOffset, offset, boundary, startOffset, endOffset);
    }
    *startOffset = *endOffset = -1;
    return {};
}

QString TextLinesAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                                             int* endOffset) const
{
    switch (boundary) {
    case QAccessible::CharBoundary: {
        int start = 0;
        int end = 0;
        // The current character is looked up only for its end: a pair at 5 ends at 7, so the next
        // character starts at 7 and not at 6. An offset outside the text gives end -1 and moves on
        // by one, so offset -1 finds the first character.
        textAtOffset(offset, boundary, &start, &end);
        return textAtOffset(end < 0 ? offset + 1 : end, boundary, startOffset, endOffset);
    }
    case QAccessible::LineBoundary:
    case QAccessible::ParagraphBoundary: return LineAround(LineOf(View(), offset) + 1, startOffset, endOffset);
    case QAccessible::NoBoundary: break;
    default: return InLine(&QAccessibleTextInterface::textAfterOffset, offset, boundary, startOffset, endOffset);
    }
    *startOffset = *endOffset = -1;
    return {};
}

QRect TextLinesAccessible::characterRect(int offset) const
{
    const TextLinesView& view = View();
    const TextPlace place = view.PlaceOfOffset(offset);
    const QRect left = view.PlaceRect(place);
    const QRect right = view.PlaceRect({place.line, place.column + 1});
    // The width runs to the next column but is at least 1, so a place at the end of a line still
    // has a rectangle.
    const QRect rect(left.topLeft(), QSize(std::max(1, right.x() - left.x()), left.height()));
    // Tools expect screen coordinates, while PlaceRect answers in the viewport's.
    return QRect(view.viewport()->mapToGlobal(rect.topLeft()), rect.size());
}

int TextLinesAccessible::offsetAtPoint(const QPoint& point) const
{
    const TextLinesView& view = View();
    const QPoint local = view.viewport()->mapFromGlobal(point);
    // This check has to come before PlaceAt, which clamps a point to an existing line and would
    // find a place even for one outside.
    if (!view.viewport()->rect().contains(local)) return -1;
    return static_cast<int>(std::min<int64_t>(view.OffsetOf(view.PlaceAt(local)), INT_MAX));
}

void TextLinesAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    // The end comes first so that the start, scrolled to last, stays in view when both do not fit.
    View().EnsureVisible(View().PlaceOfOffset(endIndex));
    View().EnsureVisible(View().PlaceOfOffset(startIndex));
}

// The text has no formatting to tell of.
QString TextLinesAccessible::attributes(int offset, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = offset;
    return {};
}

void TellCaretMoved(TextLinesView& view)
{
    // Without a listening tool the offset is not even computed.
    if (!QAccessible::isActive()) return;
    QAccessibleTextCursorEvent event(&view, static_cast<int>(std::min<int64_t>(view.OffsetOf(view.Caret()), INT_MAX)));
    QAccessible::updateAccessibility(&event);
}

void TellSelectionChanged(TextLinesView& view)
{
    if (!QAccessible::isActive()) return;
    const auto offset = [&](TextPlace place) {
        return static_cast<int>(std::min<int64_t>(view.OffsetOf(place), INT_MAX));
    };
    QAccessibleTextSelectionEvent event(&view, offset(std::min(view.Anchor(), view.Caret())),
                                        offset(std::max(view.Anchor(), view.Caret())));
    // The event takes the selection's end as its cursor, which does not fit a backward selection:
    // with anchor 9 and caret 4 the range is 4 to 9 and the cursor 4.
    event.setCursorPosition(offset(view.Caret()));
    QAccessible::updateAccessibility(&event);
}

// Only that the text is new: telling what it was would mean keeping the old
// text, and a list's text may be tens of megabytes.
void TellTextReplaced(TextLinesView& view)
{
    if (!QAccessible::isActive()) return;
    QAccessibleTextUpdateEvent event(&view, 0, QString(), QString());
    QAccessible::updateAccessibility(&event);
}

}  // namespace ms
