// The window's undo history: every finished step of the list joins it, the
// Edit menu's "&Undo" and "&Redo" entries name the step they would take, and
// the edited mark follows the history's clean state.

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QUndoStack>

#include "ui/cue_edit_panel.h"
#include "ui/list_history.h"
#include "ui/main_window.h"
#include "ui/text_codec.h"

namespace ms {
namespace {

QAction* NewHistoryAction(QMenu* menu, QAction* before, const char* name, const QString& prefix)
{
    auto* action = new QAction(prefix, menu);
    action->setObjectName(QString::fromLatin1(name));
    action->setEnabled(false);
    menu->insertAction(before, action);
    return action;
}

}  // namespace

void MainWindow::BuildHistory()
{
    history_ = new ListHistory(
        program_.workspace, [this] { return SelectedTableRow(); }, [this](int row) { SelectTableRow(row); }, this);
    QUndoStack* stack = history_->stack();
    auto* edit = menuBar()->findChild<QMenu*>(QStringLiteral("MenuEdit"));
    QAction* first = edit->actions().value(0);
    QAction* undo = NewHistoryAction(edit, first, "MenuUndo", QStringLiteral("&Undo"));
    QAction* redo = NewHistoryAction(edit, first, "MenuRedo", QStringLiteral("&Redo"));
    edit->insertSeparator(first);
    undo->setShortcut(QKeySequence::Undo);
    redo->setShortcuts({QKeySequence(QStringLiteral("Ctrl+Y")), QKeySequence(QStringLiteral("Ctrl+Shift+Z"))});
    connect(stack, &QUndoStack::canUndoChanged, undo, &QAction::setEnabled);
    connect(stack, &QUndoStack::canRedoChanged, redo, &QAction::setEnabled);
    connect(stack, &QUndoStack::undoTextChanged, undo,
            [undo](const QString& text) { undo->setText(QStringLiteral("&Undo ") + text); });
    connect(stack, &QUndoStack::redoTextChanged, redo,
            [redo](const QString& text) { redo->setText(QStringLiteral("&Redo ") + text); });
    // A label typed but not yet stored is a step of its own, taken first.
    connect(undo, &QAction::triggered, this, [this, stack] {
        CommitPendingEdits();
        stack->undo();
    });
    connect(redo, &QAction::triggered, this, [this, stack] {
        CommitPendingEdits();
        stack->redo();
    });
}

void MainWindow::ListStepFinished(ListStep step)
{
    history_->Push(std::move(step));
}

void MainWindow::CueListEditedSet(bool edited)
{
    history_->EditedSet(edited);
}

}  // namespace ms
