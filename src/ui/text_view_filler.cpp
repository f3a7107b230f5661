#include "ui/text_view_filler.h"

#include <QCoreApplication>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QThread>
#include <algorithm>
#include <optional>
#include <utility>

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
    stale_.clear();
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
    // The replacements are counted in the previous text, all of it.
    CatchUp();
    if (pending_ || !linesAreBlocks_ || serial_ != baseSerial || baseSerial == 0 || !Replace(replacements)) {
        Fill(std::move(text), serial);
        return;
    }
    // A fill under way for an older text must not replace this one.
    newestGeneration_ = ++generation_;
    text_ = std::move(text);
    serial_ = serial;
    if (stale_.empty()) emit filled();
}

// Replacing a line in a text document costs some microseconds; so many
// lines are replaced at once when they would not move, and more a piece at
// a time.
constexpr int64_t kLinesAtOnce = 2000;

bool TextViewFiller::Replace(const std::vector<TextReplacement>& replacements)
{
    std::vector<QString> shown;
    shown.reserve(replacements.size());
    for (const TextReplacement& replacement : replacements) {
        std::optional<QString> blocks = AsBlocks(replacement.Inserted);
        if (!blocks) return false;
        shown.push_back(std::move(*blocks));
    }
    const int top = view_->verticalScrollBar()->value();
    const int left = view_->horizontalScrollBar()->value();
    // From the bottom up, as the replacements come: the lines above each
    // one are still where they were, and the stale lines below it move by
    // what it adds.
    for (size_t i = 0; i < replacements.size(); ++i) {
        const size_t below = stale_.size();
        const int64_t growth = ReplaceLines(replacements[i].FirstLine, replacements[i].RemovedLines, shown[i]);
        for (size_t k = 0; k < below; ++k) stale_[k].firstLine += growth;
    }
    view_->verticalScrollBar()->setValue(top);
    view_->horizontalScrollBar()->setValue(left);
    CatchUpOnScreen();
    return true;
}

// A long replacement keeps as many lines as it can for later: its first
// lines take the lines it adds or removes, the rest replace old lines one
// for one and wait as stale lines.
int64_t TextViewFiller::ReplaceLines(int64_t firstLine, int64_t removedLines, const QString& text)
{
    QTextDocument& document = *view_->document();
    const auto replace = [&document, firstLine](int64_t count, const QString& lines) {
        QTextCursor cursor(&document);
        cursor.setPosition(document.findBlockByNumber(static_cast<int>(firstLine)).position());
        cursor.setPosition(document.findBlockByNumber(static_cast<int>(firstLine + count)).position(),
                           QTextCursor::KeepAnchor);
        cursor.insertText(lines);
    };
    const auto added = static_cast<int64_t>(text.count(u'\n'));
    const int64_t kept = std::min(added, removedLines);
    if (kept < kLinesAtOnce) {
        replace(removedLines, text);
        return added - removedLines;
    }
    QStringList lines = text.split(u'\n');
    lines.removeLast();
    const QStringList head = lines.mid(0, added - kept);
    replace(removedLines - kept, head.isEmpty() ? QString() : head.join(u'\n') + u'\n');
    stale_.push_back({firstLine + added - kept, lines.mid(added - kept)});
    return added - removedLines;
}

void TextViewFiller::ReplaceSameLines(int64_t firstLine, const QStringList& lines)
{
    QTextDocument& document = *view_->document();
    QTextCursor caret = view_->textCursor();
    const auto place = [&document](int position) {
        const QTextBlock block = document.findBlock(position);
        return std::pair{block.blockNumber(), position - block.position()};
    };
    const auto [anchorLine, anchorColumn] = place(caret.anchor());
    const auto [caretLine, caretColumn] = place(caret.position());
    const int top = view_->verticalScrollBar()->value();
    const int left = view_->horizontalScrollBar()->value();

    QTextCursor cursor(&document);
    cursor.setPosition(document.findBlockByNumber(static_cast<int>(firstLine)).position());
    cursor.setPosition(document.findBlockByNumber(static_cast<int>(firstLine + lines.size())).position(),
                       QTextCursor::KeepAnchor);
    cursor.insertText(lines.join(u'\n') + u'\n');

    const auto position = [&document](int line, int column) {
        const QTextBlock block = document.findBlockByNumber(line);
        return block.position() + std::min(column, block.length() - 1);
    };
    caret.setPosition(position(anchorLine, anchorColumn));
    caret.setPosition(position(caretLine, caretColumn), QTextCursor::KeepAnchor);
    view_->setTextCursor(caret);
    view_->verticalScrollBar()->setValue(top);
    view_->horizontalScrollBar()->setValue(left);
}

void TextViewFiller::CatchUpOnScreen()
{
    const int64_t top = view_->verticalScrollBar()->value();
    const int64_t bottom = top + view_->viewport()->height() / std::max(1, view_->fontMetrics().lineSpacing()) + 2;
    std::vector<StaleLines> offScreen;
    for (StaleLines& region : stale_) {
        const auto count = static_cast<int64_t>(region.lines.size());
        const int64_t from = std::clamp<int64_t>(top - region.firstLine, 0, count);
        const int64_t to = std::clamp<int64_t>(bottom - region.firstLine, from, count);
        if (from > 0) offScreen.push_back({region.firstLine, region.lines.mid(0, from)});
        if (to > from) ReplaceSameLines(region.firstLine + from, region.lines.mid(from, to - from));
        if (to < count) offScreen.push_back({region.firstLine + to, region.lines.mid(to)});
    }
    stale_ = std::move(offScreen);
    if (!stale_.empty() && !catchUpQueued_) {
        catchUpQueued_ = true;
        QMetaObject::invokeMethod(this, &TextViewFiller::CatchUpStep, Qt::QueuedConnection);
    }
}

void TextViewFiller::CatchUpStep()
{
    catchUpQueued_ = false;
    if (stale_.empty() || !view_) return;
    StaleLines& region = stale_.back();
    const auto count = static_cast<int64_t>(region.lines.size());
    const int64_t from = std::max<int64_t>(count - kLinesAtOnce, 0);
    ReplaceSameLines(region.firstLine + from, region.lines.mid(from));
    if (from == 0)
        stale_.pop_back();
    else
        region.lines.resize(from);
    if (stale_.empty()) {
        emit filled();
        return;
    }
    catchUpQueued_ = true;
    // After the events that are waiting, so that input is taken between
    // two pieces.
    QMetaObject::invokeMethod(this, &TextViewFiller::CatchUpStep, Qt::QueuedConnection);
}

void TextViewFiller::CatchUp()
{
    for (const StaleLines& region : stale_) ReplaceSameLines(region.firstLine, region.lines);
    const bool caughtUp = !stale_.empty();
    stale_.clear();
    if (caughtUp) emit filled();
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
