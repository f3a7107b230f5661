/*
 * Shows a line source in a scroll area, laying out single lines only when they are painted,
 * measured or hit by a point. A new text, size or font merely marks the wrapped rows and scroll
 * ranges stale: Shown() rebuilds the rows at the next read, and Settle() clamps the caret and
 * anchor and renews the ranges. Painting queues Settle(), while methods that scroll or place the
 * caret run it first. Caret and anchor count shown rows, not source lines, and change through
 * SetPlaces(), which also notifies listeners.
 */
#include "ui/text_view/text_lines_view.h"

#include "ui/text_view/text_lines_accessible.h"
#include "ui/text_view/wrapped_text_lines.h"

#include <QEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextLayout>
#include <algorithm>
#include <climits>

namespace ms {
namespace {

// Room between the frame and the text, as a text document leaves it.
constexpr int kMargin = 4;

// Where a place stands after `splice`: behind it, moved by what it added;
// inside it, on the same line of what replaced it where there is one.
int64_t LineAfter(int64_t line, const TextLineSplice& splice)
{
    if (line >= splice.First + splice.Removed) return line + splice.Added - splice.Removed;
    if (line < splice.First) return line;
    return splice.First + std::min(line - splice.First, std::max<int64_t>(splice.Added - 1, 0));
}

}  // namespace

// The empty fixed text counts as one empty line, so source_ and shown_ are valid before
// SetSource() is called. shown_ copies source_ and therefore has to be declared after it.
TextLinesView::TextLinesView(QWidget* parent)
    : QAbstractScrollArea(parent), source_(std::make_shared<FixedTextLines>(QString())), shown_(source_)
{
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    InstallTextLinesAccessible();
    UpdateScrollRanges();
}

TextLinesView::~TextLinesView() = default;

void TextLinesView::SetSource(std::shared_ptr<const TextLineSource> source, bool wrapped)
{
    source_ = std::move(source);
    // The source itself stands in until Shown() breaks it into rows; an unwrapped text keeps it.
    shown_ = source_;
    wrapped_ = wrapped;
    SourceReset();
    LayOutLater();
}

void TextLinesView::LayOutLater()
{
    // An unwrapped text shows its own lines: rows left stale by a wrapped text it replaced are
    // never laid out.
    rowsStale_ = wrapped_;
    // No horizontal scrolling when every row fits.
    if (wrapped_) widestLine_ = 0;
    rangesStale_ = true;
    viewport()->update();
}

// Const for its callers, yet it may replace shown_. The reference returned lasts only until the
// next rebuild, so ask again rather than keep it.
const TextLineSource& TextLinesView::Shown() const
{
    if (rowsStale_) {
        rowsStale_ = false;
        shown_ = std::make_shared<WrappedTextLines>(source_, font(), viewport()->width() - 2 * kMargin);
        // Offsets counted over the old rows do not fit the new ones.
        offsets_.Drop();
    }
    return *shown_;
}

void TextLinesView::Settle()
{
    if (!rangesStale_) return;
    // Fewer rows may leave the caret behind the last one.
    SetPlaces(Clamped(anchor_), Clamped(caret_));
    UpdateScrollRanges();
}

void TextLinesView::TextReplaced()
{
    // Dropped before the notice, since a tool may ask for offsets in reply.
    offsets_.Drop();
    TellTextReplaced(*this);
}

void TextLinesView::SourceReset()
{
    TextReplaced();
    widestLine_ = 0;
    goalColumn_ = 0;
    rangesStale_ = true;
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    SetPlaces({}, {});
    viewport()->update();
}

void TextLinesView::SourceChanged(std::span<const TextLineSplice> splices)
{
    Settle();
    TextReplaced();
    int64_t top = FirstVisibleLine();
    TextPlace caret = caret_;
    TextPlace anchor = anchor_;
    for (const TextLineSplice& splice : splices) {
        top = LineAfter(top, splice);
        caret.line = LineAfter(caret.line, splice);
        anchor.line = LineAfter(anchor.line, splice);
    }
    // The ranges come before the scrolling: a bar still holding the old maximum would cut off a
    // top line that moved beyond it.
    UpdateScrollRanges();
    ScrollToLine(top);
    SetPlaces(Clamped(anchor), Clamped(caret));
    viewport()->update();
}

int TextLinesView::LineHeight() const
{
    // At least 1, because other methods divide by it.
    return std::max(1, fontMetrics().lineSpacing());
}

int TextLinesView::FullRows() const
{
    // A viewport 210 high with lines of 20 gives (210 - 4) / 20 = 10 full rows.
    return std::max(1, (viewport()->height() - kMargin) / LineHeight());
}

int64_t TextLinesView::FirstVisibleLine() const
{
    return verticalScrollBar()->value();
}

void TextLinesView::ScrollToLine(int64_t line)
{
    Settle();
    // The bar holds an int and limits the value further to its own range, so a line near the end
    // shows the last full page.
    verticalScrollBar()->setValue(static_cast<int>(std::clamp<int64_t>(line, 0, INT_MAX)));
}

void TextLinesView::UpdateScrollRanges()
{
    rangesStale_ = false;
    // The last line may come up to the bottom, no further.
    const int64_t lastTop = std::max<int64_t>(Shown().LineCount() - FullRows(), 0);
    // With 1000 lines and 10 full rows the last top line is 990; a text that fits gives 0 and does
    // not scroll.
    verticalScrollBar()->setRange(0, static_cast<int>(std::min<int64_t>(lastTop, INT_MAX)));
    verticalScrollBar()->setPageStep(FullRows());
    verticalScrollBar()->setSingleStep(1);
    const int width = viewport()->width();
    horizontalScrollBar()->setRange(0, std::max(0, widestLine_ + 2 * kMargin - width));
    horizontalScrollBar()->setPageStep(width);
    horizontalScrollBar()->setSingleStep(std::max(1, fontMetrics().averageCharWidth() * 2));
}

TextPlace TextLinesView::Clamped(TextPlace place) const
{
    // The line is clamped first, as the column's limit is that line's length. A column equal to
    // the length is valid: it stands behind the last character.
    place.line = std::clamp<int64_t>(place.line, 0, Shown().LineCount() - 1);
    place.column = std::clamp<int>(place.column, 0, static_cast<int>(Shown().Line(place.line).size()));
    return place;
}

void TextLinesView::SetPlaces(TextPlace anchor, TextPlace caret)
{
    // Both flags are worked out before the members are overwritten. A change is reported if there
    // was a selection or there is one now, so a caret moving without a selection reports only its
    // move.
    const bool selectionChanges = HasSelection() || anchor != caret;
    const bool caretMoves = caret != caret_;
    anchor_ = anchor;
    caret_ = caret;
    RestartBlink();
    viewport()->update();
    if (caretMoves) TellCaretMoved(*this);
    if (selectionChanges) {
        TellSelectionChanged(*this);
        emit selectionChanged();
    }
}

void TextLinesView::SetCaret(TextPlace place, bool keepAnchor)
{
    Settle();
    const TextPlace caret = Clamped(place);
    // Takes the clamped column, so a caller that wants to keep an earlier goal has to restore it
    // after this call.
    goalColumn_ = caret.column;
    SetPlaces(keepAnchor ? anchor_ : caret, caret);
    EnsureCaretVisible();
}

void TextLinesView::SelectAll()
{
    Settle();
    const int64_t last = Shown().LineCount() - 1;
    // The caret goes to the end of the text, but the view does not scroll there.
    SetPlaces({}, {last, static_cast<int>(Shown().Line(last).size())});
}

QString TextLinesView::SelectedText() const
{
    const TextPlace from = std::min(anchor_, caret_);
    const TextPlace to = std::max(anchor_, caret_);
    const int64_t last = Shown().LineCount() - 1;
    // Everything: the source makes the whole text faster than line by line.
    if (from == TextPlace{} && to.line == last && to.column == Shown().Line(last).size()) return source_->Text();
    return TextBetween(from, to);
}

QString TextLinesView::TextBetween(TextPlace from, TextPlace to) const
{
    if (to <= from) return {};
    if (from.line == to.line) return Shown().Line(from.line).mid(from.column, to.column - from.column);
    QString text = Shown().Line(from.line).mid(from.column);
    for (int64_t line = from.line + 1; line < to.line; ++line) text += u'\n' + Shown().Line(line);
    text += u'\n' + Shown().Line(to.line).left(to.column);
    return text;
}

void TextLinesView::LayOut(QTextLayout& layout) const
{
    // Tab stops as a text document sets them by default.
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    // Without wrapping, this one line takes the whole text, which is why callers read only
    // lineAt(0).
    layout.createLine();
    layout.endLayout();
}

TextPlace TextLinesView::PlaceAt(QPoint point) const
{
    // Integer division rounds toward zero, so points above the text need one row less: with lines
    // of 20, y = -10 gives -14 / 20 = 0, then row -1. The result may lie off screen but is clamped
    // to the text.
    const int64_t row = (point.y() - kMargin) / LineHeight() - (point.y() < kMargin ? 1 : 0);
    TextPlace place{std::clamp<int64_t>(FirstVisibleLine() + row, 0, Shown().LineCount() - 1), 0};
    QTextLayout layout(Shown().Line(place.line), font());
    LayOut(layout);
    const qreal x = point.x() - kMargin + horizontalScrollBar()->value();
    place.column = layout.lineAt(0).xToCursor(std::max<qreal>(x, 0));
    return place;
}

QRect TextLinesView::PlaceRect(TextPlace place) const
{
    QTextLayout layout(Shown().Line(place.line), font());
    LayOut(layout);
    const qreal x = layout.lineAt(0).cursorToX(place.column);
    // Negative above the first visible line; the rectangle then lies outside the viewport.
    const int64_t row = place.line - FirstVisibleLine();
    return QRect(static_cast<int>(x) + kMargin - horizontalScrollBar()->value(),
                 kMargin + static_cast<int>(row * LineHeight()), 1, LineHeight());
}

void TextLinesView::EnsureVisible(TextPlace place)
{
    Settle();
    const int64_t top = FirstVisibleLine();
    if (place.line < top) ScrollToLine(place.line);
    else if (place.line >= top + FullRows()) ScrollToLine(place.line - FullRows() + 1);

    QTextLayout layout(Shown().Line(place.line), font());
    LayOut(layout);
    const int x = static_cast<int>(layout.lineAt(0).cursorToX(place.column));
    // The line may never have been painted. Its width has to count before the ranges are renewed,
    // or the bar could not reach `x`.
    widestLine_ = std::max(widestLine_, static_cast<int>(layout.lineAt(0).naturalTextWidth()) + 1);
    UpdateScrollRanges();
    QScrollBar& bar = *horizontalScrollBar();
    const int visible = viewport()->width() - 2 * kMargin;
    if (x < bar.value()) bar.setValue(x);
    else if (x > bar.value() + visible) bar.setValue(x - visible);
}

void TextLinesView::PaintLine(QPainter& painter, int64_t line, QPointF origin)
{
    QTextLayout layout(Shown().Line(line), font());
    LayOut(layout);
    const QTextLine shown = layout.lineAt(0);
    const int width = static_cast<int>(shown.naturalTextWidth()) + 1;
    // The width only grows here, so repainting the same lines queues no further updates.
    if (width > widestLine_) {
        widestLine_ = width;
        // Not while painting: a scroll bar that appears resizes the viewport.
        QMetaObject::invokeMethod(this, &TextLinesView::UpdateScrollRanges, Qt::QueuedConnection);
    }
    QList<QTextLayout::FormatRange> selection;
    const TextPlace from = std::min(anchor_, caret_);
    const TextPlace to = std::max(anchor_, caret_);
    if (HasSelection() && line >= from.line && line <= to.line) {
        const int start = line == from.line ? from.column : 0;
        const int end = line == to.line ? to.column : static_cast<int>(layout.text().size());
        QTextLayout::FormatRange range;
        range.start = start;
        range.length = end - start;
        range.format.setBackground(palette().brush(QPalette::Highlight));
        range.format.setForeground(palette().brush(QPalette::HighlightedText));
        selection.append(range);
        // A selected line feed shows as a little room behind the line.
        if (line != to.line) {
            const qreal x = shown.cursorToX(static_cast<int>(layout.text().size()));
            painter.fillRect(QRectF(origin.x() + x, origin.y(), fontMetrics().averageCharWidth(), LineHeight()),
                             palette().brush(QPalette::Highlight));
        }
    }
    painter.setPen(palette().color(QPalette::Text));
    layout.draw(&painter, origin, selection);
    if (line == caret_.line && hasFocus() && caretOn_) layout.drawCursor(&painter, origin, caret_.column, 1);
}

void TextLinesView::paintEvent(QPaintEvent*)
{
    // Not while painting: a scroll bar that appears resizes the viewport.
    if (rangesStale_) QMetaObject::invokeMethod(this, &TextLinesView::Settle, Qt::QueuedConnection);
    QPainter painter(viewport());
    const int height = LineHeight();
    const int64_t top = FirstVisibleLine();
    // The division drops a row cut off at the bottom; the two extra make up for it. If the text
    // shrank and the bar still points behind its end, the loop draws nothing until Settle() has
    // run.
    const int64_t rows = viewport()->height() / height + 2;
    const int64_t end = std::min(top + rows, Shown().LineCount());
    const qreal left = kMargin - horizontalScrollBar()->value();
    for (int64_t line = top; line < end; ++line)
        PaintLine(painter, line, QPointF(left, kMargin + static_cast<qreal>((line - top) * height)));
}

void TextLinesView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // Unwrapped texts need this too, as the number of full rows and the page steps depend on the
    // size.
    LayOutLater();
}

void TextLinesView::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        // Widths measured in the old font say nothing about the new one.
        widestLine_ = 0;
        LayOutLater();
    }
}

void TextLinesView::scrollContentsBy(int, int)
{
    // Lines are painted where they stand now; nothing is moved by pixels.
    viewport()->update();
}

}  // namespace ms
