// The two views of the list and the status line, refreshed after every
// rendering; the settings they take at start and give back at exit.

#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>

#include "app/table_position.h"
#include "ui/cue_table_model.h"
#include "ui/main_window.h"
#include "ui/setting_colors.h"
#include "ui/text_codec.h"
#include "ui/text_view_filler.h"
#include "ui/window_bounds.h"

namespace ms {
namespace {

// Rows are at least this high, as the list was always shown; a larger font
// gets the room it needs.
constexpr int kMinimumRowHeight = 16;

}  // namespace

void MainWindow::ShowStatus(const std::string& text)
{
    messagePanel_->setText(ToQString(text));
}

void MainWindow::RefreshViews()
{
    const CueListRendering& rendering = program_.workspace.rendering();
    const TablePosition before{cueTable_->currentIndex().row(), cueTable_->verticalScrollBar()->value()};
    cueTableModel_->Reset(rendering.Context);
    const TablePosition after =
        PositionAfterRender(before, cueTableModel_->rowCount(), program_.workspace.RenderKeepsSelection());
    // The scroll range follows the new row count only once the view has
    // laid out its items; do that now rather than when it next paints.
    cueTable_->doItemsLayout();
    cueTable_->selectRow(after.selectedRow);
    cueTable_->verticalScrollBar()->setValue(after.firstVisibleRow);

    cueCountPanel_->setText(ToQString(rendering.CueCountText));
    textView_->setLineWrapMode(QTextEdit::NoWrap);
    // One assignment of the whole text (prepared off the UI thread when it
    // is large): the view lays it out once.
    textFiller_->Fill(program_.workspace.sharedRenderedText());
    UpdateCommands();
}

void MainWindow::ApplySettingsToViews()
{
    const Settings& settings = program_.workspace.state().settings;
    RestoreWindowBounds(*this, settings);
    ApplyTextAppearance(*textView_, settings.TextFont);
    ApplyTextAppearance(*cueTable_, settings.TextFont);
    ApplyColumnWidths(*cueTable_->horizontalHeader(), settings, cueTable_->fontMetrics());
    cueTable_->verticalHeader()->setDefaultSectionSize(
        std::max(kMinimumRowHeight, cueTable_->fontMetrics().height() + 2));
    pages_->setCurrentWidget(textView_);
}

void MainWindow::StoreViewSettings()
{
    Settings& settings = program_.workspace.state().settings;
    StoreWindowBounds(*this, settings);
    StoreColumnWidths(*cueTable_->horizontalHeader(), settings);
}

}  // namespace ms
