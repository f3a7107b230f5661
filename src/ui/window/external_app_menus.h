#pragma once
// The ten external applications in the window: the submenu of the Edit menu
// with Alt+1 ... Alt+0, and the context menu of the "Start" button. Both show
// each slot's digit and name, tick the selected slot, and end with
// "&Configure...". Their entries are made when each is first shown (the
// Alt+digit keys work from the start), so a start that never opens them pays
// little for them.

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

    // The "Start" button's context menu, made on the first call.
    QMenu* PopupMenu();
    // The submenu follows the "Start" button's rule.
    void SetEnabled(bool enabled);
    // Ticks the selected slot in both menus and sets every caption.
    void RefreshExternalApplicationMenus();

private:
    using Items = std::array<QAction*, kExternalApplicationSlots>;
    void MakeSlotItems(MainWindow& window);
    void MakeItems(QMenu* owner, const char* itemPrefix, Items& items);
    void FillSubmenu();
    void AddConfigureEntry(QMenu* menu, const char* itemPrefix);
    void ItemClick(int slot);

    MainWindow& window_;
    QMenu* MenuEditor = nullptr;
    QMenu* PopupMenuExtApp = nullptr;
    Items menuItems_{};   // on the window from the start, in the submenu once it is shown
    Items popupItems_{};  // null until the context menu is made
};

}  // namespace ms
