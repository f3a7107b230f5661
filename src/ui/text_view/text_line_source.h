#pragma once
// What the text view shows, one line at a time. The view asks only for the
// lines on screen, so a source may make each line when it is asked for.

#include <QString>
#include <QStringList>
#include <cstdint>

namespace ms {

class CueTextLines;

class TextLineSource {
public:
    virtual ~TextLineSource() = default;
    // At least one line: an empty text is one empty line.
    virtual int64_t LineCount() const = 0;
    // Line `line` without its line feed; empty outside the text.
    virtual QString Line(int64_t line) const = 0;
    // The whole text, lines joined by line feeds.
    virtual QString Text() const = 0;
};

// A text held whole, cut into lines once: the welcome text, for instance.
class FixedTextLines : public TextLineSource {
public:
    explicit FixedTextLines(const QString& text) : text_(text), lines_(text.split(u'\n')) {}
    int64_t LineCount() const override { return lines_.size(); }
    QString Line(int64_t line) const override { return line >= 0 && line < lines_.size() ? lines_[line] : QString(); }
    QString Text() const override { return text_; }

private:
    QString text_;
    QStringList lines_;
};

// The rendered cue list, each line rendered when it is shown. `lines` must
// outlive the source.
class CueListTextLines : public TextLineSource {
public:
    explicit CueListTextLines(const CueTextLines& lines) : lines_(lines) {}
    int64_t LineCount() const override;
    QString Line(int64_t line) const override;
    QString Text() const override;

private:
    const CueTextLines& lines_;
};

}  // namespace ms
