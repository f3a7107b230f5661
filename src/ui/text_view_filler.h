#pragma once
// Hands the rendered text to the text view. A small text is set at once; a
// large one is turned into a text document on a worker thread and installed
// when it is ready, so that the window keeps answering while a list of a
// million cues is laid out. Only the newest text is ever installed; a new
// text never waits for the preparation of an older one. A text that differs
// from the one shown by a few replaced lines replaces just those lines in
// the view's document, which costs the view as much as the lines changed.

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <atomic>
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/cue_render_update.h"

class QFont;
class QTextDocument;
class QPlainTextEdit;

namespace ms {

class TextViewFiller : public QObject {
    Q_OBJECT
public:
    // Texts of at least this many bytes are prepared on a worker thread.
    static constexpr size_t kDefaultBackgroundBytes = size_t{4} << 20;

    explicit TextViewFiller(QPlainTextEdit* view, size_t backgroundBytes = kDefaultBackgroundBytes);
    ~TextViewFiller() override;

    // The text is shared with the worker, not copied: it may be large.
    // `serial` names the text for a later Update (0: none).
    void Fill(std::shared_ptr<const std::string> text, uint64_t serial = 0);
    void Fill(std::string text) { Fill(std::make_shared<const std::string>(std::move(text))); }
    // Shows `text`, named `serial`, which is the text named `baseSerial`
    // with `replacements` applied. When the view shows that text, only the
    // replaced lines change (the caret and the scroll position stay);
    // otherwise the whole text is filled in.
    void Update(std::shared_ptr<const std::string> text, uint64_t serial, uint64_t baseSerial,
                const std::vector<TextReplacement>& replacements);
    // True while a large text is being prepared (the view is empty then),
    // or while lines far from the screen still show an earlier text.
    bool Pending() const { return pending_ || !stale_.empty(); }
    // Brings every line up to date at once, for a copy of the selection.
    void CatchUp();
    // The newest text given to Fill, shown or still being prepared: what the
    // view stands for, whatever it holds at this moment.
    const std::string& Text() const { return *text_; }

signals:
    void filled();

private:
    // One preparation on a worker thread. The worker writes `document`, then
    // sets `done` (release); the UI thread touches the document only after
    // it saw `done` or joined the worker.
    struct Job {
        std::thread worker;
        std::unique_ptr<QTextDocument> document;
        bool linesAreBlocks = false;
        std::atomic<bool> done{false};
    };

    void Prepare(Job& job, const std::string& text, unsigned generation, const QFont& font);
    // Replaces the lines in the view's document; false (and nothing
    // changed) when a replaced text would not split into blocks at its
    // line feeds alone.
    bool Replace(const std::vector<TextReplacement>& replacements);
    // Lines [firstLine, firstLine + removedLines) become `text`, whole
    // lines; returns how many lines that adds.
    int64_t ReplaceLines(int64_t firstLine, int64_t removedLines, const QString& text);
    // Lines [firstLine, firstLine + lines.size()) of the document become
    // `lines`; the caret keeps its line and column.
    void ReplaceSameLines(int64_t firstLine, const QStringList& lines);
    // Brings the stale lines on screen up to date, then the others a
    // piece at a time while the window waits for input.
    void CatchUpOnScreen();
    void CatchUpStep();
    void Install(unsigned generation);
    // Joins workers that finished with an outdated text and posted nothing.
    void ReapDroppedJobs();

    QPointer<QPlainTextEdit> view_;
    size_t backgroundBytes_;
    std::shared_ptr<const std::string> text_ = std::make_shared<const std::string>();
    uint64_t serial_ = 0;
    // The view's document holds text_ with one block per line of it, so a
    // line can be found by its number.
    bool linesAreBlocks_ = false;
    // Lines of the document that still show what an earlier text had
    // there; the text has as many lines there. Renumbering the entries
    // behind an inserted cue changes every line up to the end of a long
    // list without moving one, so the lines out of sight wait.
    struct StaleLines {
        int64_t firstLine = 0;
        QStringList lines;
    };
    std::vector<StaleLines> stale_;
    bool catchUpQueued_ = false;
    unsigned generation_ = 0;
    // The newest generation, read by workers so that an outdated document is
    // dropped where it was made instead of on the UI thread.
    std::atomic<unsigned> newestGeneration_{0};
    bool pending_ = false;
    std::map<unsigned, Job> jobs_;
    QPointer<QTextDocument> preparedDocument_;
};

}  // namespace ms
