// The two views of the list and the status line, refreshed after every
// rendering; the settings they take at start and give back at exit.

#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>

#include "app/table_position.h"
#include "ui/edit/cue_table_model.h"
#include "ui/edit/number_column.h"
#include "ui/window/main_window.h"
#include "ui/common/setting_colors.h"
#include "ui/common/text_codec.h"
#include "ui/text_view/text_lines_view.h"
#include "ui/waveform/waveform_strip.h"
#include "ui/common/window_bounds.h"

namespace ms {
namespace {

// Rows are at least this high, as the list was always shown; a larger font
// gets the room it needs.
constexpr int kMinimumRowHeight = 16;

}  // namespace

void MainWindow::ShowStatus(const std::string& text)
{
    statusMessage_ = ToQString(text);
    if (progress_.isEmpty()) messagePanel_->setText(statusMessage_);
}

void MainWindow::ShowProgress(const QString& text)
{
    progress_ = text;
    messagePanel_->setText(progress_.isEmpty() ? statusMessage_ : progress_);
}

TablePosition MainWindow::TablePlace() const
{
    return {SelectedTableRow(), cueTable_ ? cueTable_->verticalScrollBar()->value() : pendingTableScroll_};
}

void MainWindow::ShowTableAt(TablePosition place)
{
    SelectTableRow(place.selectedRow);
    if (!cueTable_) {
        pendingTableScroll_ = place.firstVisibleRow;
        return;
    }
    // The scroll range follows the row count only once the view has laid
    // out its items; do that now rather than when it next paints.
    cueTable_->doItemsLayout();
    cueTable_->verticalScrollBar()->setValue(place.firstVisibleRow);
}

void MainWindow::CueListChanged(const CueChange& change)
{
    const TablePosition before = TablePlace();
    cueTableModel_->ApplyChange(change);
    waveform_->CuesChanged();
    // A list replaced as a whole resets the table, which forgets its row;
    // the table keeps it all the same.
    if (change.kind == CueChange::Kind::Replace)
        ShowTableAt(PositionAfterRender(before, cueTableModel_->rowCount(), false));
}

void MainWindow::RefreshViews()
{
    const CueTextLines& lines = program_.workspace.textLines();
    cueTableModel_->SetContext(lines.Context());
    ShowTableAt(PositionAfterRender(TablePlace(), cueTableModel_->rowCount(), program_.workspace.RenderKeepsSelection()));
    if (cueTable_) FitNumberColumn(*cueTable_);
    SyncEditPanel();

    cueCountPanel_->setText(ToQString(lines.CueCountText()));
    // The view renders what it shows when it paints; it only learns where
    // lines went, so that it keeps showing the text it showed.
    const CueTextLines::Changes& changes = program_.workspace.textChanges();
    if (&textView_->Source() != cueText_.get())
        textView_->SetSource(cueText_);
    else if (changes.whole)
        textView_->SourceReset();
    else
        textView_->SourceChanged(changes.splices);
    waveform_->FollowAudioFile();
    waveform_->CuesChanged();
    UpdateCommands();
}

std::string MainWindow::ShownText() const
{
    if (&textView_->Source() == cueText_.get()) return program_.workspace.textLines().WholeText();
    return FromQString(textView_->Text());
}

void MainWindow::ApplySettingsToViews()
{
    const Settings& settings = program_.workspace.state().settings;
    RestoreWindowBounds(*this, settings);
    ApplyTextAppearance(*textView_, settings.TextFont);
    if (cueTable_) ApplySettingsToTable();
    pages_->setCurrentWidget(textView_);
    ShowWaveform(settings.WaveformVisible);
}

void MainWindow::ApplySettingsToTable()
{
    const Settings& settings = program_.workspace.state().settings;
    ApplyTextAppearance(*cueTable_, settings.TextFont);
    ApplyColumnWidths(*cueTable_->horizontalHeader(), settings, cueTable_->font());
    FitNumberColumn(*cueTable_);
    cueTable_->verticalHeader()->setDefaultSectionSize(
        std::max(kMinimumRowHeight, cueTable_->fontMetrics().height() + 2));
}

void MainWindow::StoreViewSettings()
{
    Settings& settings = program_.workspace.state().settings;
    StoreWindowBounds(*this, settings);
    // A table never shown leaves the widths as they were read.
    if (cueTable_) StoreColumnWidths(*cueTable_->horizontalHeader(), settings);
}

}  // namespace ms
