#include "ui/help/help_commands.h"

#include <QDesktopServices>
#include <QTextBrowser>
#include <QUrl>

#include "ui/help/help_window.h"

namespace ms {

void ShowManual(QWidget& owner)
{
    auto* window = dynamic_cast<HelpWindow*>(
        owner.findChild<QWidget*>(QStringLiteral("HelpWindow"), Qt::FindDirectChildrenOnly));
    if (window == nullptr) {
        window = new HelpWindow(&owner);
        window->browser()->setSource(QUrl(QString::fromLatin1(kManualStartPage)));
    }
    window->show();
    window->raise();
    window->activateWindow();
}

void GotoWebsite()
{
    QDesktopServices::openUrl(QUrl(QString::fromLatin1(kWebsiteAddress)));
}

}  // namespace ms
