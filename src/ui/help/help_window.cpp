#include "ui/help/help_window.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace ms {
namespace {

QPushButton* NavigationButton(const char* objectName, const QString& text, QBoxLayout* row)
{
    auto* button = new QPushButton(text);
    button->setObjectName(QString::fromLatin1(objectName));
    button->setEnabled(false);
    row->addWidget(button);
    return button;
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
    home->setEnabled(true);
    row->addStretch(1);
    layout->addLayout(row);

    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QStringLiteral("TextBrowserManual"));
    browser_->setOpenExternalLinks(true);
    layout->addWidget(browser_, 1);

    connect(back, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward, &QPushButton::clicked, browser_, &QTextBrowser::forward);
    connect(home, &QPushButton::clicked, browser_, &QTextBrowser::home);
    connect(browser_, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward, &QPushButton::setEnabled);
    connect(browser_, &QTextBrowser::sourceChanged, this, [this] {
        const QString title = browser_->documentTitle();
        setWindowTitle(title.isEmpty() ? QStringLiteral("MarkerSmith Manual") : title);
    });
    const QFontMetrics metrics(font());
    resize(metrics.averageCharWidth() * 100, metrics.height() * 40);
}

}  // namespace ms
