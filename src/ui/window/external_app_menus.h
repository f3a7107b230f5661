#pragma once
// The ten external applications in the window: the submenu of the Edit menu
// with Alt+1 ... Alt+0, and the context menu of the "Start" button. Both show
// each slot's digit and name, tick the selected slot, and end with
// "&Configure...".

#include <QObject>
#include <array>

#include "settings/settings.h"

class QAction;
class QMenu;

namespace ms {

class MainWindow;

class ExternalAppMenus : public QObject {
    Q_OBJECT
public:
    // Puts the submenu into the window's Edit menu and the context menu on
    // its "Start" button; both must exist.
    explicit ExternalAppMenus(MainWindow& window);

    // The submenu follows the "Start" button's rule.
    void SetEnabled(bool enabled);
    // Ticks the selected slot in both menus and sets every caption.
    void RefreshExternalApplicationMenus();

private:
    using Items = std::array<QAction*, kExternalApplicationSlots>;
    void FillMenu(QMenu* menu, const char* itemPrefix, Items& items, bool withShortcuts);
    void ItemClick(int slot);

    MainWindow& window_;
    QMenu* MenuEditor = nullptr;
    QMenu* PopupMenuExtApp = nullptr;
    Items menuItems_{};
    Items popupItems_{};
};

}  // namespace ms
