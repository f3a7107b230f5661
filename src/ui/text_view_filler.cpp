#include "ui/text_view_filler.h"

#include <QCoreApplication>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QThread>

#include "core/text_decoding.h"
#include "ui/text_codec.h"

namespace ms {
namespace {

// A text document breaks a block at a line feed, but also at a carriage
// return, a paragraph separator and its frame marks. A text without those
// has a block for each of its lines.
bool BreaksOnlyAtLineFeeds(const QString& text)
{
    for (const QChar c : {QChar(u'\r'), QChar(QChar::ParagraphSeparator), QChar(0xFDD0), QChar(0xFDD1)})
        if (text.contains(c)) return false;
    return true;
}

// The text as the view shows it, when it keeps one block per line and is
// decoded the way it would be as a part of a longer valid text.
std::optional<QString> AsBlocks(const std::string& text)
{
    if (!IsValidUtf8(text)) return std::nullopt;
    QString shown = ToQString(text);
    if (!BreaksOnlyAtLineFeeds(shown)) return std::nullopt;
    return shown;
}

// The view only shows the text; replacing lines must not pile up undo steps.
void PrepareForView(QTextDocument& document)
{
    document.setUndoRedoEnabled(false);
    document.setDocumentLayout(new QPlainTextDocumentLayout(&document));
}

}  // namespace

TextViewFiller::TextViewFiller(QPlainTextEdit* view, size_t backgroundBytes)
    : QObject(view), view_(view), backgroundBytes_(backgroundBytes)
{
    view_->document()->setUndoRedoEnabled(false);
}

TextViewFiller::~TextViewFiller()
{
    // Workers only touch their own job and post to this object; waiting
    // here keeps them from posting to an object that is gone. Documents
    // whose completion was posted but not delivered go with their jobs.
    newestGeneration_ = 0;
    for (auto& [generation, job] : jobs_) job.worker.join();
}

void TextViewFiller::Fill(std::shared_ptr<const std::string> text, uint64_t serial)
{
    const unsigned generation = ++generation_;
    newestGeneration_ = generation;
    text_ = text;
    serial_ = serial;
    if (text->size() < backgroundBytes_) {
        pending_ = false;
        const QString shown = ToQString(*text);
        linesAreBlocks_ = IsValidUtf8(*text) && BreaksOnlyAtLineFeeds(shown);
        view_->setPlainText(shown);
        emit filled();
        return;
    }
    ReapDroppedJobs();
    pending_ = true;
    linesAreBlocks_ = false;
    // Never the previous list under the new one's commands.
    view_->clear();
    Job& job = jobs_[generation];
    job.worker = std::thread([this, &job, text = std::move(text), generation, font = view_->font()] {
        Prepare(job, *text, generation, font);
    });
}

void TextViewFiller::Update(std::shared_ptr<const std::string> text, uint64_t serial, uint64_t baseSerial,
                            const std::vector<TextReplacement>& replacements)
{
    if (pending_ || !linesAreBlocks_ || serial_ != baseSerial || baseSerial == 0 || !Replace(replacements)) {
        Fill(std::move(text), serial);
        return;
    }
    // A fill under way for an older text must not replace this one.
    newestGeneration_ = ++generation_;
    text_ = std::move(text);
    serial_ = serial;
    emit filled();
}

bool TextViewFiller::Replace(const std::vector<TextReplacement>& replacements)
{
    std::vector<QString> shown;
    shown.reserve(replacements.size());
    for (const TextReplacement& replacement : replacements) {
        std::optional<QString> blocks = AsBlocks(replacement.Inserted);
        if (!blocks) return false;
        shown.push_back(std::move(*blocks));
    }
    QTextDocument& document = *view_->document();
    QScrollBar& vertical = *view_->verticalScrollBar();
    QScrollBar& horizontal = *view_->horizontalScrollBar();
    const int top = vertical.value();
    const int left = horizontal.value();
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    for (size_t i = 0; i < replacements.size(); ++i) {
        const TextReplacement& replacement = replacements[i];
        cursor.setPosition(document.findBlockByNumber(static_cast<int>(replacement.FirstLine)).position());
        cursor.setPosition(
            document.findBlockByNumber(static_cast<int>(replacement.FirstLine + replacement.RemovedLines)).position(),
            QTextCursor::KeepAnchor);
        cursor.insertText(shown[i]);
    }
    cursor.endEditBlock();
    vertical.setValue(top);
    horizontal.setValue(left);
    return true;
}

void TextViewFiller::Prepare(Job& job, const std::string& text, unsigned generation, const QFont& font)
{
    // A document without a view is plain data: building it here touches
    // nothing the UI thread uses. Layout happens later, in the view.
    auto document = std::make_unique<QTextDocument>();
    PrepareForView(*document);
    document->setDefaultFont(font);
    const QString shown = ToQString(text);
    job.linesAreBlocks = IsValidUtf8(text) && BreaksOnlyAtLineFeeds(shown);
    document->setPlainText(shown);
    // An outdated document is dropped here, where it costs the window nothing.
    if (generation != newestGeneration_) {
        document.reset();
        job.done.store(true, std::memory_order_release);
        return;
    }
    document->moveToThread(thread());
    job.document = std::move(document);
    job.done.store(true, std::memory_order_release);
    QMetaObject::invokeMethod(this, [this, generation] { Install(generation); }, Qt::QueuedConnection);
}

void TextViewFiller::Install(unsigned generation)
{
    const auto found = jobs_.find(generation);
    if (found == jobs_.end()) return;
    found->second.worker.join();
    std::unique_ptr<QTextDocument> document = std::move(found->second.document);
    const bool linesAreBlocks = found->second.linesAreBlocks;
    jobs_.erase(found);
    ReapDroppedJobs();
    if (generation != generation_ || !view_ || !document) return;
    document->setParent(view_);
    QTextDocument* previous = preparedDocument_;
    view_->setDocument(document.get());
    preparedDocument_ = document.release();
    if (previous) previous->deleteLater();
    pending_ = false;
    linesAreBlocks_ = linesAreBlocks;
    emit filled();
}

void TextViewFiller::ReapDroppedJobs()
{
    for (auto it = jobs_.begin(); it != jobs_.end();) {
        Job& job = it->second;
        if (job.done.load(std::memory_order_acquire) && !job.document) {
            job.worker.join();
            it = jobs_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace ms
