#pragma once
// The text view as screen readers see it: a read-only multi-line text whose
// characters, lines, caret and selection they can read and move. Qt builds
// it only when an assistive tool asks for the view, so the view costs
// nothing more without one.

#include <QAccessibleWidget>

namespace ms {

class TextLinesView;

class TextLinesAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit TextLinesAccessible(TextLinesView* view);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::State state() const override;

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                             int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                            int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                         int* endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

private:
    TextLinesView& View() const;
    // Words and sentences never cross a line: they are looked up in the
    // offset's line alone, not in a text that may be tens of megabytes.
    using Lookup = QString (QAccessibleTextInterface::*)(int, QAccessible::TextBoundaryType, int*, int*) const;
    QString InLine(Lookup lookup, int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                   int* endOffset) const;
    QString LineAround(int64_t line, int* startOffset, int* endOffset) const;
};

// Lets Qt build the view's accessible object on demand; done once.
void InstallTextLinesAccessible();

// What assistive tools hear of the view's changes, only while one listens.
void TellCaretMoved(TextLinesView& view);
void TellSelectionChanged(TextLinesView& view);
void TellTextReplaced(TextLinesView& view);

}  // namespace ms
