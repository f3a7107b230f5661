#pragma once
// A context or menu-bar entry whose key is shown beside it but acts
// elsewhere (through the window's hidden entries, a table, or a widget's own
// key handling): the shortcut is bound to the menu alone, so it never
// competes with the place where the key really acts.

#include <QAction>
#include <QMenu>

namespace ms {

struct MenuEntry {
    const char* objectName;
    const char* caption;
    const char* shortcut;  // in QKeySequence's portable text form; "" for none
};

// The entry made for `menu` (its owner) but not yet put into it.
inline QAction* NewEntry(QMenu* menu, const MenuEntry& entry)
{
    auto* action = new QAction(QString::fromLatin1(entry.caption), menu);
    action->setObjectName(QString::fromLatin1(entry.objectName));
    action->setShortcut(QKeySequence(QString::fromLatin1(entry.shortcut), QKeySequence::PortableText));
    action->setShortcutContext(Qt::WidgetShortcut);
    return action;
}

inline QAction* AddEntry(QMenu* menu, const MenuEntry& entry)
{
    QAction* action = NewEntry(menu, entry);
    menu->addAction(action);
    return action;
}

}  // namespace ms
