#pragma once
// Hands the rendered text to the text view. A small text is set at once; a
// large one is turned into a text document on a worker thread and installed
// when it is ready, so that the window keeps answering while a list of a
// million cues is laid out. Only the newest text is ever installed.

#include <QObject>
#include <QPointer>
#include <cstddef>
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

    void Fill(const std::string& text);
    // True while a large text is being prepared; the view is empty then.
    bool Pending() const { return pending_; }

signals:
    void filled();

private:
    void Install(QTextDocument* document, unsigned generation);

    QPointer<QTextEdit> view_;
    size_t backgroundBytes_;
    unsigned generation_ = 0;
    bool pending_ = false;
    std::thread worker_;
    QPointer<QTextDocument> preparedDocument_;
};

}  // namespace ms
