/*
 * Brings up the single help window of an owner, or passes a web address to the desktop. No pointer
 * to the window is kept: ShowManual finds it again by object name among the owner's direct
 * children, so that name must match the one HelpWindow gives itself.
 */
#include "ui/help/help_commands.h"

#include <QDesktopServices>
#include <QTextBrowser>
#include <QUrl>

#include "ui/dialogs/dialog_centre.h"
#include "ui/help/help_window.h"

namespace ms {

void ShowManual(QWidget& owner)
{
    auto* window = dynamic_cast<HelpWindow*>(
        owner.findChild<QWidget*>(QStringLiteral("HelpWindow"), Qt::FindDirectChildrenOnly));
    if (window == nullptr) {
        window = new HelpWindow(&owner);
        window->browser()->setSource(QUrl(QString::fromLatin1(kManualStartPage)));
        window->show();
        // Only the first time: later it comes back where the person left it.
        CentreOverParent(*window);
    }
    window->show();
    window->raise();
    window->activateWindow();
}

bool GotoWebsite(const std::string& address, std::string& why)
{
    const QUrl url(QString::fromStdString(address));
    // Text without a scheme can still be a valid relative QUrl, so the scheme is checked
    // separately.
    if (url.isValid() && !url.scheme().isEmpty() && QDesktopServices::openUrl(url)) return true;
    why = "The web site could not be opened; its address is " + address;
    return false;
}

}  // namespace ms
