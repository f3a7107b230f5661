/*
 * Holds a menu's entries in a list until the menu is about to show, then adds them to it once;
 * after that, inserting and looking up work on the menu itself. The holder is a child of the menu,
 * so later lookups find the same one and it is deleted with the menu.
 */
#include "ui/window/pending_menu_entries.h"

#include <QAction>
#include <QMenu>
#include <algorithm>

namespace ms {

PendingMenuEntries& PendingMenuEntries::Of(QMenu* menu)
{
    if (auto* found = menu->findChild<PendingMenuEntries*>(QString(), Qt::FindDirectChildrenOnly)) return *found;
    return *new PendingMenuEntries(menu);
}

PendingMenuEntries::PendingMenuEntries(QMenu* menu) : QObject(menu), menu_(menu)
{
    connect(menu_, &QMenu::aboutToShow, this, &PendingMenuEntries::Fill);
}

void PendingMenuEntries::Insert(QAction* entry, QAction* before)
{
    if (filled_) {
        menu_->insertAction(before, entry);
        return;
    }
    // With A and B held, inserting C before B gives A, C, B.
    const auto at = std::find(entries_.begin(), entries_.end(), before);
    entries_.insert(before ? at : entries_.end(), entry);
}

QAction* PendingMenuEntries::First() const
{
    if (filled_) return menu_->actions().value(0);
    return entries_.empty() ? nullptr : entries_.front();
}

void PendingMenuEntries::InsertSeparator(QAction* before)
{
    auto* separator = new QAction(menu_);
    separator->setSeparator(true);
    Insert(separator, before);
}

void PendingMenuEntries::Fill()
{
    if (filled_) return;
    filled_ = true;
    for (QAction* entry : entries_) menu_->addAction(entry);
    entries_.clear();
}

}  // namespace ms
