#include "ui/text_view_filler.h"

#include <QCoreApplication>
#include <QTextDocument>
#include <QTextEdit>
#include <QThread>

#include "ui/text_codec.h"

namespace ms {

TextViewFiller::TextViewFiller(QTextEdit* view, size_t backgroundBytes)
    : QObject(view), view_(view), backgroundBytes_(backgroundBytes)
{
}

TextViewFiller::~TextViewFiller()
{
    // Workers only touch their own job and post to this object; waiting
    // here keeps them from posting to an object that is gone. Documents
    // whose completion was posted but not delivered go with their jobs.
    newestGeneration_ = 0;
    for (auto& [generation, job] : jobs_) job.worker.join();
}

void TextViewFiller::Fill(std::shared_ptr<const std::string> text)
{
    const unsigned generation = ++generation_;
    newestGeneration_ = generation;
    text_ = text;
    if (text->size() < backgroundBytes_) {
        pending_ = false;
        view_->setPlainText(ToQString(*text));
        emit filled();
        return;
    }
    ReapDroppedJobs();
    pending_ = true;
    // Never the previous list under the new one's commands.
    view_->clear();
    Job& job = jobs_[generation];
    job.worker = std::thread([this, &job, text = std::move(text), generation, font = view_->font()] {
        Prepare(job, *text, generation, font);
    });
}

void TextViewFiller::Prepare(Job& job, const std::string& text, unsigned generation, const QFont& font)
{
    // A document without a view is plain data: building it here touches
    // nothing the UI thread uses. Layout happens later, in the view.
    auto document = std::make_unique<QTextDocument>();
    document->setDefaultFont(font);
    document->setPlainText(ToQString(text));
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
    jobs_.erase(found);
    ReapDroppedJobs();
    if (generation != generation_ || !view_ || !document) return;
    document->setParent(view_);
    QTextDocument* previous = preparedDocument_;
    view_->setDocument(document.get());
    preparedDocument_ = document.release();
    if (previous) previous->deleteLater();
    pending_ = false;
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
