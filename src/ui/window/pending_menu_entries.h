#pragma once
// A menu-bar menu's entries, kept in order until the menu is first shown:
// putting an entry into a menu costs more than making it, and most runs
// never open most menus. Whoever adds an entry whose key must work before
// its menu was ever opened puts it on the window as well.

#include <QObject>
#include <vector>

class QAction;
class QMenu;

namespace ms {

class PendingMenuEntries : public QObject {
    Q_OBJECT

public:
    // The entries of `menu`, made the first time they are asked for; they
    // go into the menu as it is first about to show (before anything else
    // connected later sees it).
    static PendingMenuEntries& Of(QMenu* menu);

    // Adds `entry` before `before` (at the end when that is null or not
    // there); once the menu holds its entries, straight into the menu.
    void Insert(QAction* entry, QAction* before = nullptr);
    // The entry at the top (null for none).
    QAction* First() const;
    // A separator, made in the menu, before `before` as Insert places it.
    void InsertSeparator(QAction* before = nullptr);

private:
    explicit PendingMenuEntries(QMenu* menu);
    void Fill();

    QMenu* menu_;
    std::vector<QAction*> entries_;
    bool filled_ = false;
};

}  // namespace ms
