/*
 * Lays out each line of a source once, in the constructor, and keeps the resulting rows as strings
 * that later lookups read by number; another width or font therefore needs a new object.
 */
#include "ui/text_view/wrapped_text_lines.h"

#include <QTextLayout>
#include <algorithm>

namespace ms {

WrappedTextLines::WrappedTextLines(std::shared_ptr<const TextLineSource> text, const QFont& font, int width)
    : text_(std::move(text))
{
    QTextOption option;
    // A word longer than a whole row is broken inside, so no row depends on finding a space.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    for (int64_t line = 0; line < text_->LineCount(); ++line) {
        const QString shown = text_->Line(line);
        QTextLayout layout(shown, font);
        layout.setTextOption(option);
        const qsizetype before = rows_.size();
        layout.beginLayout();
        for (QTextLine row = layout.createLine(); row.isValid(); row = layout.createLine()) {
            // A view without any width yet still gives the layout a positive one.
            row.setLineWidth(std::max(width, 1));
            rows_.append(shown.mid(row.textStart(), row.textLength()));
        }
        layout.endLayout();
        // An empty line still takes a row.
        if (rows_.size() == before) rows_.append(QString());
    }
}

}  // namespace ms
