// The Edit tab: the table with the edit panel below it, the panel filled
// from the selected row, the table's and the text view's context menus, and
// the keys of the editing commands.

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QToolButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "ui/cue_edit_panel.h"
#include "ui/cue_table_model.h"
#include "ui/main_window.h"
#include "ui/menu_entry.h"
#include "ui/text_lines_view.h"

namespace ms {

// Builds the page of the Edit tab and ties the table, the panel and the window together. The table
// must exist and have its model by now: it is only moved to the page here, and its selection model
// is connected below. BuildCueMenus needs this to have run, since it connects entries to
// editPanel_.
QWidget* MainWindow::BuildEditPage(QWidget* parent)
{
    auto* page = new QWidget(parent);
    page->setObjectName(QStringLiteral("EditPage"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    cueTable_->setParent(page);
    editPanel_ = new CueEditPanel(program_, page);
    // The stretch of 1 gives all spare height to the table; the panel keeps the height it asks
    // for.
    column->addWidget(cueTable_, 1);
    column->addWidget(editPanel_);
    // This listens to the selection model the table has now. Setting another model on the table
    // would give it a new selection model, and the panel would no longer follow the row.
    connect(cueTable_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &MainWindow::SyncEditPanel);
    connect(editPanel_, &CueEditPanel::synced, this, &MainWindow::UpdateCueMenus);
    connect(editPanel_, &CueEditPanel::refillRequested, this, &MainWindow::SyncEditPanel);
    // While a text field of the panel has the focus, Space belongs to the typing and not to the
    // player.
    connect(editPanel_, &CueEditPanel::textFieldFocused, this, [this](bool focused) { SetSpaceKey(!focused); });
    return page;
}

// Fills the panel from the table's current row; it runs on a change of row and when the panel asks
// for a refill.
void MainWindow::SyncEditPanel()
{
    const int row = cueTable_->currentIndex().row();
    // The table may have rows past the last cue. With 5 cues, rows 0 to 4 give their own number,
    // while row 5, or -1 for no current row, gives the panel -1.
    const bool cue = row >= 0 && row < program_.workspace.state().CueCount();
    // The cells are asked for by the plain row, not the checked one, so RowCells is also called
    // with -1 and with rows past the cues.
    editPanel_->Sync(cue ? row : -1, cueTableModel_->RowCells(row));
}

// Table rows and cue indexes are the same number. A change of row goes on to SyncEditPanel through
// currentRowChanged, so callers need not refill the panel.
void MainWindow::SelectCue(int32_t index)
{
    cueTable_->selectRow(index);
}

void MainWindow::SetSpaceKey(bool on)
{
    // The action is made by PlayerControls::InstallShortcuts and found by its name; until then
    // this does nothing. An empty key sequence takes the key away but leaves the action usable.
    if (auto* action = findChild<QAction*>(QStringLiteral("MenuStartStopPlaying")))
        action->setShortcut(on ? QKeySequence(Qt::Key_Space) : QKeySequence());
}

// The menus' keys act through the window's hidden entries (F6 to F10) or
// the table (Ins, Del); in the menus they are shown.
void MainWindow::BuildCueMenus()
{
    // The player's action is looked up at each click, not here, so the menus can be built before
    // the player. The name is kept as a bare pointer and must be a string literal. Triggering a
    // disabled action does nothing.
    const auto playEntry = [this](QAction* entry, const char* playerAction) {
        connect(entry, &QAction::triggered, this, [this, playerAction] {
            if (auto* action = findChild<QAction*>(QString::fromLatin1(playerAction))) action->trigger();
        });
    };
    textMenu_ = new QMenu(this);
    textMenu_->setObjectName(QStringLiteral("PopupMenuViewWindow"));
    playEntry(AddEntry(textMenu_, {"PopupMenuViewWindow_PlayCueNormal", "Play cue &normal", "F6"}), "Playcuenormal1");
    playEntry(AddEntry(textMenu_, {"PopupMenuViewWindow_PlayCueExtended", "Play cue &extended", "F7"}),
              "Playcueextended1");
    textView_->setContextMenuPolicy(Qt::CustomContextMenu);
    // The view reports the point in its viewport's coordinates, so the viewport must map it, not
    // the view.
    connect(textView_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { textMenu_->exec(textView_->viewport()->mapToGlobal(at)); });

    tableMenu_ = new QMenu(this);
    tableMenu_->setObjectName(QStringLiteral("PopupMenuStringGrid"));
    playEntry(AddEntry(tableMenu_, {"PopupMenuStringGrid_PlayCueNormal", "Play cue &normal", "F6"}), "Playcuenormal1");
    playEntry(AddEntry(tableMenu_, {"PopupMenuStringGrid_PlayCueExtended", "Play cue e&xtended", "F7"}),
              "Playcueextended1");
    tableMenu_->addSeparator();
    connect(AddEntry(tableMenu_, {"PopupMenuStringGrid_AddCue", "&Add cue", "F8"}), &QAction::triggered, editPanel_,
            &CueEditPanel::AddCue);
    // These two are kept by name because they also join the table's own actions below.
    QAction* duplicate = AddEntry(tableMenu_, {"PopupMenuStringGrid_DuplicateCue", "Du&plicate cue", "Ins"});
    QAction* remove = AddEntry(tableMenu_, {"PopupMenuStringGrid_DeleteCue", "&Delete Cue", "Del"});
    connect(duplicate, &QAction::triggered, editPanel_, &CueEditPanel::DuplicateCue);
    connect(remove, &QAction::triggered, editPanel_, &CueEditPanel::DeleteCue);
    tableMenu_->addSeparator();
    connect(AddEntry(tableMenu_, {"PopupMenuStringGrid_SetCueBegin", "Set &begin", "F9"}), &QAction::triggered, this,
            [this] { editPanel_->SetBoundary(CueBoundary::Begin); });
    connect(AddEntry(tableMenu_, {"PopupMenuStringGrid_SetCueEnd", "Set &end", "F10"}), &QAction::triggered, this,
            [this] { editPanel_->SetBoundary(CueBoundary::End); });
    // Ins and Del act while the table has the focus.
    cueTable_->addAction(duplicate);
    cueTable_->addAction(remove);
    cueTable_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(cueTable_, &QWidget::customContextMenuRequested, this, &MainWindow::OpenTableMenu);
    BuildEditKeys();
}

// Selects the clicked row before the menu opens, as exec returns only once the menu is closed and
// its entries act on the panel's cue. A click beside the rows keeps the present selection.
void MainWindow::OpenTableMenu(const QPoint& at)
{
    const QModelIndex clicked = cueTable_->indexAt(at);
    if (clicked.isValid()) cueTable_->selectRow(clicked.row());
    tableMenu_->exec(cueTable_->viewport()->mapToGlobal(at));
}

// F8 to F10 act anywhere in the window, but only while the Edit tab shows.
void MainWindow::BuildEditKeys()
{
    // Makes an action that sits in no menu; adding it to the window is what brings its key to
    // life. The handler is copied into the connection.
    const auto add = [this](const char* name, const char* caption, Qt::Key key, auto handler) {
        auto* action = new QAction(QString::fromLatin1(caption), this);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(QKeySequence(key));
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, [this, handler] {
            // The page is checked at each key press, so on another tab the key is taken but has no
            // effect.
            if (pages_->currentWidget() == editPage_) handler();
        });
        addAction(action);
    };
    add("Addcue1", "Add cue", Qt::Key_F8, [this] { editPanel_->AddCue(); });
    add("Setbegin1", "Set &begin", Qt::Key_F9, [this] { editPanel_->SetBoundary(CueBoundary::Begin); });
    add("Setend1", "Set &end", Qt::Key_F10, [this] { editPanel_->SetBoundary(CueBoundary::End); });
}

// The menus' entries take the state of the panel's buttons; the play
// entries that of the play button (in the table's menu only with a cue).
void MainWindow::UpdateCueMenus()
{
    const auto follow = [this](const char* entry, bool enabled) {
        if (auto* action = findChild<QAction*>(QString::fromLatin1(entry))) action->setEnabled(enabled);
    };
    const auto button = [this](const char* name) {
        auto* found = editPanel_->findChild<QToolButton*>(QString::fromLatin1(name));
        // A button that is not found counts as disabled, and so does one inside a disabled parent.
        return found && found->isEnabled();
    };
    // With playing enabled but no cue selected (-1), the text view's play entries are on and the
    // table's are off.
    const bool cue = editPanel_->selectedCue() >= 0;
    follow("PopupMenuViewWindow_PlayCueNormal", playEnabled_);
    follow("PopupMenuViewWindow_PlayCueExtended", playEnabled_);
    follow("PopupMenuStringGrid_PlayCueNormal", playEnabled_ && cue);
    follow("PopupMenuStringGrid_PlayCueExtended", playEnabled_ && cue);
    follow("PopupMenuStringGrid_AddCue", button("ButtonAddCue"));
    follow("PopupMenuStringGrid_DuplicateCue", button("ButtonDuplicateCue"));
    follow("PopupMenuStringGrid_DeleteCue", button("ButtonDeleteCue"));
    follow("PopupMenuStringGrid_SetCueBegin", button("ButtonSetCueBegin"));
    follow("PopupMenuStringGrid_SetCueEnd", button("ButtonSetCueEnd"));
}

}  // namespace ms
