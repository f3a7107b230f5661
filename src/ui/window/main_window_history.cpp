// The Edit menu's "&Undo" and "R&edo" entries: they call the workspace's
// history and name the step they would take.

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "ui/window/main_window.h"
#include "ui/window/pending_menu_entries.h"
#include "ui/common/text_codec.h"

namespace ms {
namespace {

// In the Edit menu, and on the window for the keys.
QAction* NewHistoryAction(QWidget& window, QMenu* menu, QAction* before, const char* name, const QString& text)
{
    auto* action = new QAction(text, menu);
    action->setObjectName(QString::fromLatin1(name));
    action->setEnabled(false);
    PendingMenuEntries::Of(menu).Insert(action, before);
    window.addAction(action);
    return action;
}

}  // namespace

// The Edit menu is looked up by its object name, so it must already be in the menu bar when this
// runs.
void MainWindow::BuildHistory()
{
    auto* edit = menuBar()->findChild<QMenu*>(QStringLiteral("MenuEdit"));
    PendingMenuEntries& entries = PendingMenuEntries::Of(edit);
    // Read once, before anything is added: Undo, Redo and the separator are each put before this
    // same action, so they end up in that order above it. In an empty menu it is null and each is
    // appended, which gives the same order.
    QAction* first = entries.First();
    undoAction_ = NewHistoryAction(*this, edit, first, "MenuUndo", QStringLiteral("&Undo"));
    redoAction_ = NewHistoryAction(*this, edit, first, "MenuRedo", QStringLiteral("R&edo"));
    entries.InsertSeparator(first);
    undoAction_->setShortcut(QKeySequence::Undo);
    redoAction_->setShortcuts({QKeySequence(QStringLiteral("Ctrl+Y")), QKeySequence(QStringLiteral("Ctrl+Shift+Z"))});
    connect(undoAction_, &QAction::triggered, this, [this] { program_.workspace.Undo(); });
    connect(redoAction_, &QAction::triggered, this, [this] { program_.workspace.Redo(); });
    HistoryChanged();
}

void MainWindow::HistoryChanged()
{
    // Null until BuildHistory has run; redoAction_ is made in the same call, so one test covers
    // both.
    if (!undoAction_) return;
    const ListHistory& history = program_.workspace.history();
    undoAction_->setEnabled(history.CanUndo());
    redoAction_->setEnabled(history.CanRedo());
    // A step named "Move" turns the entry into "&Undo Move"; an empty name leaves plain "&Undo",
    // with no trailing blank.
    const auto entry = [](const char* verb, const std::string& step) {
        return QString::fromLatin1(verb) + (step.empty() ? QString() : QLatin1Char(' ') + ToQString(step));
    };
    undoAction_->setText(entry("&Undo", history.UndoName()));
    redoAction_->setText(entry("R&edo", history.RedoName()));
}

}  // namespace ms
