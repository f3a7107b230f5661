#include "ui/window/recent_files_menu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "ui/common/text_codec.h"
#include "ui/window/main_window.h"
#include "ui/window/pending_menu_entries.h"

namespace ms {
namespace {

// Long paths are cut in the middle, where the folders least tell files apart.
constexpr int kShownPathChars = 70;

QString EntryText(size_t index, const std::string& path)
{
    QString shown = ToQString(path);
    if (shown.size() > kShownPathChars)
        shown = shown.left(kShownPathChars / 2 - 1) + QStringLiteral("...") + shown.right(kShownPathChars / 2 - 2);
    // "&&": an ampersand in a name is shown, not taken as an accelerator.
    shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return QStringLiteral("&%1 %2").arg(index + 1).arg(shown);
}

}  // namespace

RecentFilesMenu::RecentFilesMenu(MainWindow& window) : QObject(&window), window_(window)
{
    auto* fileMenu = window.menuBar()->findChild<QMenu*>(QStringLiteral("MenuFile"));
    if (fileMenu == nullptr) return;
    menu_ = new QMenu(QStringLiteral("Recent &Files"), fileMenu);
    menu_->setObjectName(QStringLiteral("MenuRecentFiles"));
    // Just above Exit, in the group of its own that Exit's separator opens.
    QAction* exit = fileMenu->findChild<QAction*>(QStringLiteral("MenuExit"));
    PendingMenuEntries& entries = PendingMenuEntries::Of(fileMenu);
    entries.Insert(menu_->menuAction(), exit);
    entries.InsertSeparator(exit);
    connect(fileMenu, &QMenu::aboutToShow, this, &RecentFilesMenu::UpdateEnabled);
    connect(menu_, &QMenu::aboutToShow, this, &RecentFilesMenu::FillEntries);
    UpdateEnabled();
}

void RecentFilesMenu::UpdateEnabled()
{
    menu_->menuAction()->setEnabled(!window_.workspace().state().settings.RecentFiles.empty());
}

void RecentFilesMenu::FillEntries()
{
    menu_->clear();
    const std::vector<std::string>& files = window_.workspace().state().settings.RecentFiles;
    for (size_t i = 0; i < files.size(); ++i) {
        QAction* entry = menu_->addAction(EntryText(i, files[i]));
        entry->setObjectName(QStringLiteral("MenuRecentFile%1").arg(i + 1));
        entry->setToolTip(ToQString(files[i]));
        connect(entry, &QAction::triggered, this, [this, i] { window_.program().dispatch.OpenRecentFile(i); });
    }
}

}  // namespace ms
