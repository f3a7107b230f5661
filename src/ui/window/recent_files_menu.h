#pragma once
// "Recent Files" in the File menu: the files opened last, newest first, each
// opened again as a drop would open it. The entries are made when the menu
// opens, from the settings, so they cost nothing at start.

#include <QObject>

class QMenu;

namespace ms {

class MainWindow;

class RecentFilesMenu : public QObject {
public:
    explicit RecentFilesMenu(MainWindow& window);

private:
    void FillEntries();
    void UpdateEnabled();

    MainWindow& window_;
    QMenu* menu_ = nullptr;
};

}  // namespace ms
