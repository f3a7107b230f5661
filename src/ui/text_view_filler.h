#pragma once
// Hands the rendered text to the text view. A small text is set at once; a
// large one is turned into a text document on a worker thread and installed
// when it is ready, so that the window keeps answering while a list of a
// million cues is laid out. Only the newest text is ever installed; a new
// text never waits for the preparation of an older one.

#include <QObject>
#include <QPointer>
#include <atomic>
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <thread>

class QTextDocument;
class QTextEdit;

namespace ms {

class TextViewFiller : public QObject {
    Q_OBJECT
public:
    // Texts of at least this many bytes are prepared on a worker thread.
    static constexpr size_t kDefaultBackgroundBytes = size_t{4} << 20;

    explicit TextViewFiller(QTextEdit* view, size_t backgroundBytes = kDefaultBackgroundBytes);
    ~TextViewFiller() override;

    // The text is shared with the worker, not copied: it may be large.
    void Fill(std::shared_ptr<const std::string> text);
    void Fill(std::string text) { Fill(std::make_shared<const std::string>(std::move(text))); }
    // True while a large text is being prepared; the view is empty then.
    bool Pending() const { return pending_; }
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
        std::atomic<bool> done{false};
    };

    void Prepare(Job& job, const std::string& text, unsigned generation, const QFont& font);
    void Install(unsigned generation);
    // Joins workers that finished with an outdated text and posted nothing.
    void ReapDroppedJobs();

    QPointer<QTextEdit> view_;
    size_t backgroundBytes_;
    std::shared_ptr<const std::string> text_ = std::make_shared<const std::string>();
    unsigned generation_ = 0;
    // The newest generation, read by workers so that an outdated document is
    // dropped where it was made instead of on the UI thread.
    std::atomic<unsigned> newestGeneration_{0};
    bool pending_ = false;
    std::map<unsigned, Job> jobs_;
    QPointer<QTextDocument> preparedDocument_;
};

}  // namespace ms
