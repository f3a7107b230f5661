#pragma once
// A read-only text view that lays out and paints only the lines on screen,
// asking its source for them as they come into sight. A list of a million
// cues is some 50 MB of text; no widget buffer holds it, and an edit costs
// the view only the lines it shows.
//
// A caret the arrow keys move (the player plays the cue of the caret's
// line) and a selection made by mouse or Shift+keys. A long list is never
// wrapped; a short text (the welcome) may be. The vertical scroll bar counts lines, the horizontal one pixels
// up to the widest line shown so far: measuring every line of a long list
// would cost as much as laying it out.

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <compare>
#include <cstdint>
#include <memory>
#include <span>

#include "core/cue_text_lines.h"
#include "ui/text_view/text_line_offsets.h"
#include "ui/text_view/text_line_source.h"

class QTextLayout;

namespace ms {

// A place between two characters: a line and a column in it (UTF-16 units).
struct TextPlace {
    int64_t line = 0;
    int column = 0;

    auto operator<=>(const TextPlace&) const = default;
};

class TextLinesView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit TextLinesView(QWidget* parent = nullptr);
    ~TextLinesView() override;

    // Shows `source` from its start; `wrapped`, broken into rows that fit
    // the view's width (for short texts only).
    void SetSource(std::shared_ptr<const TextLineSource> source, bool wrapped = false);
    bool WrapsLines() const { return wrapped_; }
    // The source was counted afresh: shown from its start again.
    void SourceReset();
    // The source's lines changed as `splices` say, in that order. The lines
    // on screen and the caret stay with their text: lines inserted or
    // removed above them move them, as in a document.
    void SourceChanged(std::span<const TextLineSplice> splices);

    const TextLineSource& Source() const { return *source_; }
    QString Text() const { return source_->Text(); }
    // The lines as shown: the source's, or its rows when wrapped.
    int64_t LineCount() const { return Shown().LineCount(); }
    QString Line(int64_t line) const { return Shown().Line(line); }

    TextPlace Caret() const { return caret_; }
    TextPlace Anchor() const { return anchor_; }
    // Puts the caret at `place` (clamped to the text); with `keepAnchor` the
    // selection reaches from the anchor to it. The caret is scrolled into
    // sight.
    void SetCaret(TextPlace place, bool keepAnchor = false);
    void SelectAll();
    bool HasSelection() const { return caret_ != anchor_; }
    QString SelectedText() const;
    // The shown text from `from` up to `to`, lines joined by line feeds.
    QString TextBetween(TextPlace from, TextPlace to) const;
    // Offsets over the shown lines joined by line feeds (UTF-16 units), as
    // assistive tools count them: a wrapped text is read row by row, as shown.
    int64_t OffsetOf(TextPlace place) const { return offsets_.OffsetOf(Shown(), place); }
    TextPlace PlaceOfOffset(int64_t offset) const { return offsets_.PlaceOf(Shown(), offset); }
    int64_t CharacterCount() const { return offsets_.Count(Shown()); }
    // The place under a point of the viewport, and the caret's rectangle
    // there when it stands at `place`.
    TextPlace PlaceAt(QPoint point) const;
    QRect PlaceRect(TextPlace place) const;
    int64_t FirstVisibleLine() const;
    void ScrollToLine(int64_t line);
    // Scrolls as little as needed to bring `place` into sight.
    void EnsureVisible(TextPlace place);

signals:
    void selectionChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    int LineHeight() const;
    // Lines that fit wholly into the viewport; at least one.
    int FullRows() const;
    TextPlace Clamped(TextPlace place) const;
    void LayOut(QTextLayout& layout) const;
    void PaintLine(QPainter& painter, int64_t line, QPointF origin);
    void UpdateScrollRanges();
    void EnsureCaretVisible() { EnsureVisible(caret_); }
    // Drops the offsets and tells assistive tools of new text.
    void TextReplaced();
    // The caret as a key moves it; false for keys that do not move it.
    bool MovedCaret(const QKeyEvent& event, TextPlace& place) const;
    TextPlace StepLeft(TextPlace place) const;
    TextPlace StepRight(TextPlace place) const;
    void SetPlaces(TextPlace anchor, TextPlace caret);
    // A new size or font: the rows of a wrapped text and the scroll ranges
    // are worked out when next painted or asked for, so a window that closes
    // before it is painted (a batch run) never measures its text.
    void LayOutLater();
    // The lines as shown; a wrapped source is broken into rows for the
    // present width and font first, if that changed.
    const TextLineSource& Shown() const;
    // Brings the rows, the caret and the scroll ranges up to date.
    void Settle();
    // Shows the caret and starts its blinking afresh, while focused.
    void RestartBlink();

    std::shared_ptr<const TextLineSource> source_;
    // What the lines are taken from: the source, or its wrapped rows.
    mutable std::shared_ptr<const TextLineSource> shown_;
    bool wrapped_ = false;
    mutable bool rowsStale_ = false;
    bool rangesStale_ = false;
    QBasicTimer blink_;
    bool caretOn_ = true;
    TextPlace caret_;
    TextPlace anchor_;
    // The column Up and Down aim for, kept over shorter lines.
    int goalColumn_ = 0;
    // The widest line painted since the text was last counted afresh.
    int widestLine_ = 0;
    mutable TextLineOffsets offsets_;
};

}  // namespace ms
