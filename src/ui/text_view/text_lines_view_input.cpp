// The text view's keys and mouse: the caret, the selection, and the
// scrolling that keeps the caret in sight.

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <algorithm>

#include "ui/text_view/text_lines_view.h"

namespace ms {

// A line break counts as one step: from column 0 the caret goes to the end of the line above, and
// at the very start of the text the place comes back unchanged.
TextPlace TextLinesView::StepLeft(TextPlace place) const
{
    if (place.column == 0) {
        if (place.line == 0) return place;
        return {place.line - 1, static_cast<int>(Shown().Line(place.line - 1).size())};
    }
    const QString line = Shown().Line(place.line);
    // A character outside the basic plane is two units; never stop between them.
    const bool pair = place.column >= 2 && line[place.column - 1].isLowSurrogate() &&
                      line[place.column - 2].isHighSurrogate();
    // With a surrogate pair in columns 0 and 1, a step from column 2 lands on 0, not between its
    // halves.
    return {place.line, place.column - (pair ? 2 : 1)};
}

TextPlace TextLinesView::StepRight(TextPlace place) const
{
    const QString line = Shown().Line(place.line);
    if (place.column >= line.size()) {
        if (place.line + 1 >= Shown().LineCount()) return place;
        return {place.line + 1, 0};
    }
    const bool pair = place.column + 1 < line.size() && line[place.column].isHighSurrogate() &&
                      line[place.column + 1].isLowSurrogate();
    return {place.line, place.column + (pair ? 2 : 1)};
}

// Works on the caller's copy of the caret and leaves it untouched when it returns false, so the
// key can go to the base class.
bool TextLinesView::MovedCaret(const QKeyEvent& event, TextPlace& place) const
{
    const bool control = event.modifiers() & Qt::ControlModifier;
    const int64_t last = Shown().LineCount() - 1;
    const auto lineEnd = [this](int64_t line) { return static_cast<int>(Shown().Line(line).size()); };
    // The column comes from goalColumn_, not from the current one: with a goal of 12, a line of 5
    // characters puts the caret at 5, and a following line of 20 puts it back at 12.
    const auto vertical = [&](int64_t lines) {
        place.line = std::clamp<int64_t>(place.line + lines, 0, last);
        place.column = std::min(goalColumn_, lineEnd(place.line));
    };
    switch (event.key()) {
    case Qt::Key_Left: place = StepLeft(place); return true;
    case Qt::Key_Right: place = StepRight(place); return true;
    case Qt::Key_Up: vertical(-1); return true;
    case Qt::Key_Down: vertical(1); return true;
    case Qt::Key_PageUp: vertical(-FullRows()); return true;
    case Qt::Key_PageDown: vertical(FullRows()); return true;
    case Qt::Key_Home: place = control ? TextPlace{} : TextPlace{place.line, 0}; return true;
    case Qt::Key_End:
        // The line changes first, so that the end is measured on the last line.
        if (control) place.line = last;
        place.column = lineEnd(place.line);
        return true;
    default: return false;
    }
}

void TextLinesView::keyPressEvent(QKeyEvent* event)
{
    Settle();
    if (event == QKeySequence::SelectAll) {
        SelectAll();
        return;
    }
    TextPlace place = caret_;
    if (!MovedCaret(*event, place)) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    const bool vertical = event->key() == Qt::Key_Up || event->key() == Qt::Key_Down ||
                          event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown;
    // A page turns the view with the caret, as far as the text allows.
    if (event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown)
        ScrollToLine(FirstVisibleLine() + place.line - caret_.line);
    // Put back after SetCaret, so a run of vertical moves keeps aiming for the same column.
    const int goal = goalColumn_;
    SetCaret(place, event->modifiers() & Qt::ShiftModifier);
    if (vertical) goalColumn_ = goal;
}

void TextLinesView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    Settle();
    SetCaret(PlaceAt(event->position().toPoint()), event->modifiers() & Qt::ShiftModifier);
}

void TextLinesView::mouseMoveEvent(QMouseEvent* event)
{
    // A move event carries no button of its own; the held ones are in buttons().
    if (!(event->buttons() & Qt::LeftButton)) return;
    Settle();
    // Dragging past the top or bottom edge scrolls a line at a time.
    const QPoint at = event->position().toPoint();
    // However far out the mouse is, the place is taken one pixel past the edge: in a viewport 300
    // high, 900 becomes 300, just below the last pixel row.
    const int y = std::clamp(at.y(), -1, viewport()->height());
    SetCaret(PlaceAt({at.x(), y}), true);
}

void TextLinesView::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    RestartBlink();
    viewport()->update();
}

void TextLinesView::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    blink_.stop();
    viewport()->update();
}

// The caret blinks at the desktop's rate, as in any text field; a rate of
// zero keeps it steady.
void TextLinesView::RestartBlink()
{
    // Each restart begins with the caret visible.
    caretOn_ = true;
    // The flash time covers a whole cycle, so 1000 ms switches the caret every 500.
    const int flash = QApplication::cursorFlashTime();
    if (hasFocus() && flash > 0)
        blink_.start(flash / 2, this);
    else
        blink_.stop();
}

void TextLinesView::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != blink_.timerId()) {
        QAbstractScrollArea::timerEvent(event);
        return;
    }
    caretOn_ = !caretOn_;
    // Repaints just the caret, a pixel wider on both sides, not the whole text.
    viewport()->update(PlaceRect(caret_).adjusted(-1, 0, 1, 0));
}

}  // namespace ms
