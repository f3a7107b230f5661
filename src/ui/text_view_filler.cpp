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
    // The worker only touches its own document and posts to this object;
    // waiting here keeps it from posting to an object that is gone.
    if (worker_.joinable()) worker_.join();
}

void TextViewFiller::Fill(const std::string& text)
{
    const unsigned generation = ++generation_;
    if (worker_.joinable()) worker_.join();
    if (text.size() < backgroundBytes_) {
        pending_ = false;
        view_->setPlainText(ToQString(text));
        emit filled();
        return;
    }
    pending_ = true;
    view_->clear();
    QThread* uiThread = thread();
    worker_ = std::thread([this, text, generation, uiThread, font = view_->font()] {
        // A document without a view is plain data: building it here touches
        // nothing the UI thread uses. Layout happens later, in the view.
        auto* document = new QTextDocument;
        document->setDefaultFont(font);
        document->setPlainText(ToQString(text));
        document->moveToThread(uiThread);
        QMetaObject::invokeMethod(this, [this, document, generation] { Install(document, generation); },
                                  Qt::QueuedConnection);
    });
}

void TextViewFiller::Install(QTextDocument* document, unsigned generation)
{
    if (generation != generation_ || !view_) {
        delete document;
        return;
    }
    if (worker_.joinable()) worker_.join();
    document->setParent(view_);
    QTextDocument* previous = preparedDocument_;
    view_->setDocument(document);
    preparedDocument_ = document;
    if (previous) previous->deleteLater();
    pending_ = false;
    emit filled();
}

}  // namespace ms
