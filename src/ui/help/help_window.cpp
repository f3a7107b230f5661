/*
 * Shows the manual's pages in a text browser and finds text across them. The buttons drive the
 * browser's own page history, and its signals in turn enable the buttons and set the window title.
 * A search starts on the page shown; if that fails, FindInManual walks the list from ManualPages
 * and lets FindOnPage test a page before the browser turns to it.
 */
#include "ui/help/help_window.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QKeyEvent>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "ui/help/help_commands.h"

namespace ms {
namespace {

QPushButton* NavigationButton(const char* objectName, const QString& text, QBoxLayout* row)
{
    auto* button = new QPushButton(text);
    button->setObjectName(QString::fromLatin1(objectName));
    // There is no history to move through at first; the browser's availability signals enable Back
    // and Forward later.
    button->setEnabled(false);
    row->addWidget(button);
    return button;
}

// Every page of the manual among the program's resources, in name order.
QList<QUrl> ManualPages()
{
    const QUrl start(QString::fromLatin1(kManualStartPage));
    // QDir reads resources under a ":" path, while the browser takes "qrc:" addresses. Dropping
    // the last part of /manual/index.html gives the folder :/manual.
    const QString folder = QLatin1Char(':') + start.path().section(QLatin1Char('/'), 0, -2);
    QList<QUrl> pages;
    for (const QString& name : QDir(folder).entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name))
        pages << start.resolved(QUrl(name));
    return pages;
}

}  // namespace

HelpWindow::HelpWindow(QWidget* owner) : QWidget(owner, Qt::Window)
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("MarkerSmith Manual"));
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    QPushButton* back = NavigationButton("ButtonBack", QStringLiteral("&Back"), row);
    QPushButton* forward = NavigationButton("ButtonForward", QStringLiteral("&Forward"), row);
    QPushButton* home = NavigationButton("ButtonContents", QStringLiteral("&Contents"), row);
    // Contents depends on no history, and no signal would enable it later.
    home->setEnabled(true);
    row->addStretch(1);
    row->addLayout(BuildFindRow());
    layout->addLayout(row);

    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QStringLiteral("TextBrowserManual"));
    browser_->setOpenExternalLinks(true);
    layout->addWidget(browser_, 1);

    connect(back, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward, &QPushButton::clicked, browser_, &QTextBrowser::forward);
    // home goes to the first page in the browser's history, which is the page ShowManual opened
    // the window with.
    connect(home, &QPushButton::clicked, browser_, &QTextBrowser::home);
    connect(browser_, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward, &QPushButton::setEnabled);
    connect(browser_, &QTextBrowser::sourceChanged, this, [this] {
        const QString title = browser_->documentTitle();
        setWindowTitle(title.isEmpty() ? QStringLiteral("MarkerSmith Manual") : title);
    });
    const QFontMetrics metrics(font());
    // The size follows the font: about 100 average characters wide and 40 lines high.
    resize(metrics.averageCharWidth() * 100, metrics.height() * 40);
}

// Creates the field and the label that FindInManual and keyPressEvent use. The returned layout has
// no parent; the caller hands it over by adding it to its own row.
QLayout* HelpWindow::BuildFindRow()
{
    findResult_ = new QLabel(this);
    findResult_->setObjectName(QStringLiteral("LabelFindResult"));
    findField_ = new QLineEdit(this);
    findField_->setObjectName(QStringLiteral("EditFindManual"));
    findField_->setPlaceholderText(QStringLiteral("Find in the manual (Ctrl+F)"));
    findField_->setClearButtonEnabled(true);
    findField_->setMinimumWidth(findField_->fontMetrics().averageCharWidth() * 28);
    connect(findField_, &QLineEdit::returnPressed, this, [this] { FindInManual(findField_->text()); });
    auto* row = new QHBoxLayout;
    row->addWidget(findResult_);
    row->addWidget(findField_);
    return row;
}

// The browser and the find field leave both keys to the window.
void HelpWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Find)) {
        findField_->setFocus();
        // With the old text selected, typing replaces it at once.
        findField_->selectAll();
    } else if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Closing only hides the window, so ShowManual can bring it back with its page and
        // position.
        close();
    } else {
        QWidget::keyPressEvent(event);
    }
}

bool HelpWindow::FindInManual(const QString& text)
{
    findResult_->clear();
    if (text.isEmpty()) return false;
    // The browser searches from its cursor, so pressing Enter again moves on to the next match on
    // the page.
    if (browser_->find(text)) return true;
    const QList<QUrl> pages = ManualPages();
    // With 5 pages and page 3 shown, the steps visit 4, 0, 1, 2 and then 3 again, which catches
    // matches above the cursor. A source that is not in the list gives -1, and the first step then
    // lands on page 0.
    const qsizetype shown = pages.indexOf(browser_->source());
    // The pages after the one shown, then from the first page round to it.
    for (qsizetype step = 1; step <= pages.size(); ++step)
        if (FindOnPage(pages[(shown + step + pages.size()) % pages.size()], text)) return true;
    findResult_->setText(QStringLiteral("\"%1\" is not in the manual").arg(text));
    return false;
}

bool HelpWindow::FindOnPage(const QUrl& page, const QString& text)
{
    // The page is tried in a document of its own, so pages without a match never show or enter the
    // browser's history.
    QTextDocument probe;
    probe.setHtml(browser_->loadResource(QTextDocument::HtmlResource, page).toString());
    if (probe.find(text).isNull()) return false;
    browser_->setSource(page);
    // The search begins at the cursor, so it is moved to the top to reach the first match, also
    // when this page was already shown.
    browser_->moveCursor(QTextCursor::Start);
    return browser_->find(text);
}

}  // namespace ms
