#pragma once
// A short text shown broken at word boundaries to fit a width, as the
// welcome text is: each line of it becomes as many rows as it needs. Only
// for short texts: every line is laid out when the width changes.

#include <QFont>
#include <QStringList>
#include <memory>

#include "ui/text_view/text_line_source.h"

namespace ms {

class WrappedTextLines : public TextLineSource {
public:
    WrappedTextLines(std::shared_ptr<const TextLineSource> text, const QFont& font, int width);
    int64_t LineCount() const override { return rows_.size(); }
    QString Line(int64_t row) const override { return row >= 0 && row < rows_.size() ? rows_[row] : QString(); }
    // The text as it is, unbroken.
    QString Text() const override { return text_->Text(); }

private:
    std::shared_ptr<const TextLineSource> text_;
    QStringList rows_;
};

}  // namespace ms
