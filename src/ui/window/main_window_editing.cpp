// The Edit tab: the table with the edit panel below it, the panel filled
// from the selected row, the table's and the text view's context menus, and
// the keys of the editing commands.

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMenu>
#include <QToolButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "ui/edit/cue_edit_panel.h"
#include "ui/edit/cue_table_model.h"
#include "ui/window/main_window.h"
#include "ui/common/menu_entry.h"
#include "ui/text_view/text_lines_view.h"

namespace ms {

namespace {

QTableView* NewCueTable(CueTableModel* model, QItemSelectionModel* selection, QWidget* parent)
{
    auto* table = new QTableView(parent);
    table->setObjectName(QStringLiteral("StringGridCueList"));
    table->setModel(model);
    // The view made a selection model of its own; it takes the window's,
    // which holds the row chosen before the table was built.
    QItemSelectionModel* own = table->selectionModel();
    table->setSelectionModel(selection);
    delete own;
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the table, as it leaves every other control; walking the
    // cells would only scroll the first columns out of sight.
    table->setTabKeyNavigation(false);
    table->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    table->setAcceptDrops(false);
    table->viewport()->setAcceptDrops(false);
    table->verticalHeader()->hide();
    // Row heights never depend on the contents: measuring a million rows
    // would freeze the window.
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    table->horizontalHeader()->setStretchLastSection(false);
    table->setWordWrap(false);
    return table;
}

// The entry runs the player's action of that name.
void PlaysThrough(MainWindow& window, QAction* entry, const char* playerAction)
{
    QObject::connect(entry, &QAction::triggered, &window, [&window, playerAction] {
        if (auto* action = window.findChild<QAction*>(QString::fromLatin1(playerAction))) action->trigger();
    });
}

}  // namespace

// The tab itself exists from the start; what it holds costs a good part of
// the start-up and is built when the tab is first shown or first needed.
QWidget* MainWindow::BuildEditPage(QWidget* parent)
{
    auto* page = new QWidget(parent);
    page->setObjectName(QStringLiteral("EditPage"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    connect(pages_, &QTabWidget::currentChanged, this, [this] {
        if (pages_->currentWidget() == editPage_) EnsureEditPage();
    });
    return page;
}

void MainWindow::EnsureEditPage()
{
    if (cueTable_) return;
    cueTable_ = NewCueTable(cueTableModel_, cueSelection_, editPage_);
    editPanel_ = new CueEditPanel(program_, editPage_);
    auto* column = static_cast<QVBoxLayout*>(editPage_->layout());
    column->addWidget(cueTable_, 1);
    column->addWidget(editPanel_);
    connect(cueSelection_, &QItemSelectionModel::currentRowChanged, this, &MainWindow::SyncEditPanel);
    connect(editPanel_, &CueEditPanel::synced, this, &MainWindow::UpdateCueMenus);
    connect(editPanel_, &CueEditPanel::refillRequested, this, &MainWindow::SyncEditPanel);
    connect(editPanel_, &CueEditPanel::textFieldFocused, this, [this](bool focused) { SetSpaceKey(!focused); });
    connect(cueTable_, &QTableView::doubleClicked, this, &MainWindow::cueTableDoubleClicked);
    BuildTableMenu();
    ApplySettingsToTable();
    ShowTableAt({SelectedTableRow(), pendingTableScroll_});
    SyncEditPanel();
    // Children added to a page on screen would only show with the next
    // turn of the event loop.
    if (editPage_->isVisible()) {
        cueTable_->show();
        editPanel_->show();
    }
}

QTableView* MainWindow::cueTable()
{
    EnsureEditPage();
    return cueTable_;
}

CueEditPanel* MainWindow::editPanel()
{
    EnsureEditPage();
    return editPanel_;
}

QMenu* MainWindow::tableMenu()
{
    EnsureEditPage();
    return tableMenu_;
}

int MainWindow::SelectedTableRow() const
{
    return cueSelection_->currentIndex().row();
}

// As the table selects a row: a row that does not exist changes nothing.
void MainWindow::SelectTableRow(int row)
{
    if (cueTable_) {
        cueTable_->selectRow(row);
        return;
    }
    if (row < 0 || row >= cueTableModel_->rowCount()) return;
    const QModelIndex index = cueTableModel_->index(row, 0);
    cueSelection_->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    cueSelection_->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void MainWindow::SyncEditPanel()
{
    if (!editPanel_) return;
    const int row = SelectedTableRow();
    const bool cue = row >= 0 && row < program_.workspace.state().CueCount();
    editPanel_->Sync(cue ? row : -1, cueTableModel_->RowCells(row));
}

void MainWindow::CommitPendingEdits()
{
    if (editPanel_) editPanel_->CommitPendingFields();
}

void MainWindow::SelectCue(int32_t index)
{
    SelectTableRow(index);
}

int32_t MainWindow::SelectedCue() const
{
    return SelectedTableRow();
}

void MainWindow::SetSpaceKey(bool on)
{
    if (auto* action = findChild<QAction*>(QStringLiteral("MenuStartStopPlaying")))
        action->setShortcut(on ? QKeySequence(Qt::Key_Space) : QKeySequence());
}

// The menus' keys act through the window's hidden entries (F6 to F10) or
// the table (Ins, Del); in the menus they are shown.
void MainWindow::BuildCueMenus()
{
    textView_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(textView_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { textMenu()->exec(textView_->viewport()->mapToGlobal(at)); });
    BuildEditKeys();
}

// Made on the first right-click on the text: its keys act through the
// window's hidden entries, so nothing needs it before.
QMenu* MainWindow::textMenu()
{
    if (textMenu_) return textMenu_;
    textMenu_ = new QMenu(this);
    textMenu_->setObjectName(QStringLiteral("PopupMenuViewWindow"));
    PlaysThrough(*this, AddEntry(textMenu_, {"PopupMenuViewWindow_PlayCueNormal", "Play cue &normal", "F6"}), "Playcuenormal1");
    PlaysThrough(*this, AddEntry(textMenu_, {"PopupMenuViewWindow_PlayCueExtended", "Play cue &extended", "F7"}),
              "Playcueextended1");
    UpdateCueMenus();
    return textMenu_;
}

// Built with the table: its entries act on the table and the edit panel.
void MainWindow::BuildTableMenu()
{
    tableMenu_ = new QMenu(this);
    tableMenu_->setObjectName(QStringLiteral("PopupMenuStringGrid"));
    PlaysThrough(*this, AddEntry(tableMenu_, {"PopupMenuStringGrid_PlayCueNormal", "Play cue &normal", "F6"}), "Playcuenormal1");
    PlaysThrough(*this, AddEntry(tableMenu_, {"PopupMenuStringGrid_PlayCueExtended", "Play cue e&xtended", "F7"}),
              "Playcueextended1");
    tableMenu_->addSeparator();
    connect(AddEntry(tableMenu_, {"PopupMenuStringGrid_AddCue", "&Add cue", "F8"}), &QAction::triggered, editPanel_,
            &CueEditPanel::AddCue);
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
}

void MainWindow::OpenTableMenu(const QPoint& at)
{
    const QModelIndex clicked = cueTable_->indexAt(at);
    if (clicked.isValid()) cueTable_->selectRow(clicked.row());
    tableMenu_->exec(cueTable_->viewport()->mapToGlobal(at));
}

// F8 to F10 act anywhere in the window, but only while the Edit tab shows.
void MainWindow::BuildEditKeys()
{
    const auto add = [this](const char* name, const char* caption, Qt::Key key, auto handler) {
        auto* action = new QAction(QString::fromLatin1(caption), this);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(QKeySequence(key));
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, [this, handler] {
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
    // Looked up in their own menus: a search of the whole window costs more
    // than the rest of this together. The table's menu comes with the table.
    const auto follow = [](QMenu* menu, const char* entry, bool enabled) {
        if (auto* action = menu ? menu->findChild<QAction*>(QString::fromLatin1(entry)) : nullptr)
            action->setEnabled(enabled);
    };
    const auto button = [this](const char* name) {
        auto* found = editPanel_ ? editPanel_->findChild<QToolButton*>(QString::fromLatin1(name)) : nullptr;
        return found && found->isEnabled();
    };
    const bool cue = editPanel_ && editPanel_->selectedCue() >= 0;
    follow(textMenu_, "PopupMenuViewWindow_PlayCueNormal", playEnabled_);
    follow(textMenu_, "PopupMenuViewWindow_PlayCueExtended", playEnabled_);
    follow(tableMenu_, "PopupMenuStringGrid_PlayCueNormal", playEnabled_ && cue);
    follow(tableMenu_, "PopupMenuStringGrid_PlayCueExtended", playEnabled_ && cue);
    follow(tableMenu_, "PopupMenuStringGrid_AddCue", button("ButtonAddCue"));
    follow(tableMenu_, "PopupMenuStringGrid_DuplicateCue", button("ButtonDuplicateCue"));
    follow(tableMenu_, "PopupMenuStringGrid_DeleteCue", button("ButtonDeleteCue"));
    follow(tableMenu_, "PopupMenuStringGrid_SetCueBegin", button("ButtonSetCueBegin"));
    follow(tableMenu_, "PopupMenuStringGrid_SetCueEnd", button("ButtonSetCueEnd"));
}

}  // namespace ms
