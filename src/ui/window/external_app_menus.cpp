/*
 * Offers the external application slots in two menus, a submenu of the menu bar and a context menu
 * on a tool button. Both take their captions and the tick from the settings whenever they open, so
 * they agree without knowing of each other. A click in either ends in ItemClick, which selects the
 * slot, refreshes both menus and starts the application. The submenu's entries are made with the
 * object and put into it on first opening; the context menu is built whole when first asked for.
 */
#include "ui/window/external_app_menus.h"

#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>

#include "app/external_program_commands.h"
#include "ui/window/main_window.h"
#include "ui/window/pending_menu_entries.h"
#include "ui/common/text_codec.h"

namespace ms {
namespace {

// Follows the digit row of the keyboard: slot 0 gets Alt+1, slot 8 Alt+9 and slot 9 Alt+0.
constexpr Qt::Key kSlotKeys[kExternalApplicationSlots] = {Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_4, Qt::Key_5,
                                                          Qt::Key_6, Qt::Key_7, Qt::Key_8, Qt::Key_9, Qt::Key_0};

}  // namespace

ExternalAppMenus::ExternalAppMenus(MainWindow& window) : QObject(&window), window_(window)
{
    // In the Edit menu before the offset command; at its end should that move.
    auto* editMenu = window.menuBar()->findChild<QMenu*>(QStringLiteral("MenuEdit"));
    // Without an Edit menu the submenu belongs to the menu bar and is added there directly.
    QWidget* menuOwner = editMenu ? static_cast<QWidget*>(editMenu) : window.menuBar();
    MenuEditor = new QMenu(QStringLiteral("&Start external application"), menuOwner);
    MenuEditor->setObjectName(QStringLiteral("MenuEditor"));
    QAction* offset = editMenu ? editMenu->findChild<QAction*>(QStringLiteral("MenuOffset")) : nullptr;
    if (editMenu) {
        PendingMenuEntries& entries = PendingMenuEntries::Of(editMenu);
        entries.Insert(MenuEditor->menuAction(), offset);
        if (offset) entries.InsertSeparator(offset);
    } else {
        window.menuBar()->addMenu(MenuEditor);
    }
    MakeSlotItems(window);
    // The first opening puts the entries in; later ones find the menu filled and only refresh
    // captions and tick.
    connect(MenuEditor, &QMenu::aboutToShow, this, [this] {
        if (MenuEditor->isEmpty()) FillSubmenu();
        RefreshExternalApplicationMenus();
    });

    // The button is looked up once, so it must exist before this constructor runs; otherwise no
    // context menu is connected.
    if (auto* startButton = window.findChild<QToolButton*>(QStringLiteral("ButtonEditor"))) {
        startButton->setContextMenuPolicy(Qt::CustomContextMenu);
        // The signal gives the point in the button's own coordinates, while exec wants a place on
        // the screen.
        connect(startButton, &QWidget::customContextMenuRequested, this,
                [this, startButton](const QPoint& at) { PopupMenu()->exec(startButton->mapToGlobal(at)); });
    }
}

// The submenu's slot entries exist from the start, on the window, so that
// Alt+digit works before the menu was ever opened; the menu shows these
// same entries once it is first opened.
void ExternalAppMenus::MakeSlotItems(MainWindow& window)
{
    MakeItems(MenuEditor, "MenuExtApp", menuItems_);
    for (int slot = 0; slot < kExternalApplicationSlots; ++slot) {
        QAction* item = menuItems_[static_cast<size_t>(slot)];
        item->setShortcut(QKeySequence(Qt::ALT | kSlotKeys[slot]));
        window.addAction(item);
    }
}

// One checkable entry a slot, owned by `owner`, one of them ticked at a time.
void ExternalAppMenus::MakeItems(QMenu* owner, const char* itemPrefix, Items& items)
{
    // An action group is exclusive by default, which keeps the tick single. Each menu needs a
    // group of its own: in a shared one, ticking a slot in one menu would untick the same slot in
    // the other.
    auto* group = new QActionGroup(owner);
    for (int slot = 0; slot < kExternalApplicationSlots; ++slot) {
        auto* item = new QAction(owner);
        item->setObjectName(QString::fromLatin1(itemPrefix) + QChar::fromLatin1(SlotDigit(slot)));
        item->setCheckable(true);
        group->addAction(item);
        // triggered, unlike toggled, also comes when the person picks the slot already ticked, and
        // does not come from the setChecked calls of a refresh, so refreshing starts nothing.
        connect(item, &QAction::triggered, this, [this, slot] { ItemClick(slot); });
        items[static_cast<size_t>(slot)] = item;
    }
}

void ExternalAppMenus::FillSubmenu()
{
    for (QAction* item : menuItems_) MenuEditor->addAction(item);
    AddConfigureEntry(MenuEditor, "MenuExtApp");
}

// Builds the context menu on the first call and hands out the same one afterwards.
QMenu* ExternalAppMenus::PopupMenu()
{
    if (PopupMenuExtApp) return PopupMenuExtApp;
    auto* startButton = window_.findChild<QToolButton*>(QStringLiteral("ButtonEditor"));
    PopupMenuExtApp = new QMenu(startButton ? static_cast<QWidget*>(startButton) : &window_);
    PopupMenuExtApp->setObjectName(QStringLiteral("PopupMenuExtApp"));
    MakeItems(PopupMenuExtApp, "PopupMenuExtApp", popupItems_);
    for (QAction* item : popupItems_) PopupMenuExtApp->addAction(item);
    AddConfigureEntry(PopupMenuExtApp, "PopupMenuExtApp");
    connect(PopupMenuExtApp, &QMenu::aboutToShow, this, &ExternalAppMenus::RefreshExternalApplicationMenus);
    // The new entries have neither text nor tick until this call.
    RefreshExternalApplicationMenus();
    return PopupMenuExtApp;
}

// The prefix keeps the object names of the two entries apart: MenuExtApp_Configure and
// PopupMenuExtApp_Configure.
void ExternalAppMenus::AddConfigureEntry(QMenu* menu, const char* itemPrefix)
{
    menu->addSeparator();
    QAction* configure = menu->addAction(QStringLiteral("&Configure..."));
    configure->setObjectName(QString::fromLatin1(itemPrefix) + QStringLiteral("_Configure"));
    connect(configure, &QAction::triggered, this, [this] {
        window_.program().settingsDialog.ShowSettingsDialog(SettingsPage::ExternalApplications);
    });
}

void ExternalAppMenus::SetEnabled(bool enabled)
{
    MenuEditor->menuAction()->setEnabled(enabled);
}

void ExternalAppMenus::RefreshExternalApplicationMenus()
{
    const Settings& settings = window_.workspace().state().settings;
    for (int slot = 0; slot < kExternalApplicationSlots; ++slot) {
        const QString caption =
            ToQString(ExternalApplicationCaption(slot, settings.ExternalApplications[static_cast<size_t>(slot)]));
        const bool selected = slot == settings.ExternalApplicationDefault;
        // The same slot is updated in both menus, so a choice made in one shows in the other.
        for (QAction* item : {menuItems_[static_cast<size_t>(slot)], popupItems_[static_cast<size_t>(slot)]}) {
            if (!item) continue;  // the context menu is made when first asked for
            item->setText(caption);
            item->setChecked(selected);
        }
    }
}

// The start call takes no slot and goes by the selection, so selecting must come first.
void ExternalAppMenus::ItemClick(int slot)
{
    window_.program().externalPrograms.SelectExternalApplication(slot);
    RefreshExternalApplicationMenus();
    window_.program().externalPrograms.StartExternalApplication();
}

}  // namespace ms
