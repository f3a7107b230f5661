// The waveform strip in the window: above the tabs in a splitter, shown or
// hidden from the View menu (a setting the file keeps), with the zoom
// entries; what the person does on it runs the program's own commands, and
// it follows the table's selection and the player.

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QTabWidget>
#include <QItemSelectionModel>

#include "ui/edit/cue_edit_panel.h"
#include "ui/window/main_window.h"
#include "ui/window/pending_menu_entries.h"
#include "ui/common/menu_entry.h"
#include "ui/player/player_controls.h"
#include "ui/waveform/waveform_strip.h"
#include "ui/window/waveform_splitter.h"

namespace ms {

// Needs pages_ and cueSelection_ from BuildViews. The strip changes nothing in the list itself:
// its signals are turned into calls on the player, the table selection and the editing commands.
QWidget* MainWindow::BuildWaveform(QWidget* parent)
{
    auto* splitter = new WaveformSplitter(program_.workspace.state().settings.WaveformShare, parent);
    splitter_ = splitter;
    waveform_ = new WaveformStrip(program_.workspace.state(), splitter);
    splitter->addWidget(waveform_);
    splitter->addWidget(pages_);
    // Extra height goes to the tabs below; the strip has no stretch of its own.
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);

    // Only selects the row. The strip's own mark is set by the currentRowChanged handler below, so
    // a click and a move in the table end in the same place.
    connect(waveform_, &WaveformStrip::cueClicked, this, [this](int32_t cue) { SelectTableRow(cue); });
    connect(waveform_, &WaveformStrip::playFromRequested, this,
            [this](int32_t position) { program_.player.PlayFromPosition(position); });
    // As in the other handlers here that change the list, pending edits are committed first, so
    // that the command works on a list that already holds them.
    connect(waveform_, &WaveformStrip::cueEdgeMoved, this, [this](int32_t cue, CueBoundary edge, int32_t position) {
        CommitPendingEdits();
        program_.editing.MoveCueEdge(cue, edge, position);
    });
    connect(waveform_, &WaveformStrip::addCueRequested, this, [this](int32_t frame, int32_t rate) {
        CommitPendingEdits();
        program_.editing.AddCueAt(frame, rate);
    });
    connect(waveform_, &WaveformStrip::cueMoved, this, [this](int32_t cue, int32_t begin) {
        CommitPendingEdits();
        program_.editing.MoveCue(cue, begin);
    });
    connect(waveform_, &WaveformStrip::deleteCueRequested, this, [this](int32_t cue) {
        CommitPendingEdits();
        program_.editing.DeleteCue(cue);
    });
    connect(waveform_, &WaveformStrip::progressChanged, this, &MainWindow::ShowProgress);
    connect(cueSelection_, &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // With 5 cues, rows 0 to 4 name a cue; row 5, or -1 for no current row, clears the
                // strip's selection with -1 and leaves its view where it is.
                const int row = current.row();
                const bool cue = row >= 0 && row < program_.workspace.state().CueCount();
                waveform_->SetSelectedCue(cue ? row : -1);
                if (cue) waveform_->ShowCue(row);
            });
    return splitter;
}

void MainWindow::BuildViewMenu()
{
    auto* menu = new QMenu(QStringLiteral("&View"), menuBar());
    menu->setObjectName(QStringLiteral("MenuView"));
    // The Preferences menu must already be in the menu bar: the View menu is inserted just before
    // it.
    auto* preferences = menuBar()->findChild<QMenu*>(QStringLiteral("MenuPreferences"));
    menuBar()->insertMenu(preferences->menuAction(), menu);
    PendingMenuEntries& entries = PendingMenuEntries::Of(menu);
    // "+" and "-" act through the strip (with the focus or the mouse on
    // it), so that they still type into the edit panel's fields; in the
    // menu they are shown.
    const auto add = [this, menu, &entries](const char* name, const char* caption, const char* key, auto handler) {
        QAction* entry = NewEntry(menu, {name, caption, key});
        entries.Insert(entry);
        connect(entry, &QAction::triggered, waveform_, handler);
    };
    auto* shown = new QAction(QStringLiteral("&Waveform"), menu);
    shown->setObjectName(QStringLiteral("MenuWaveform"));
    shown->setCheckable(true);
    shown->setChecked(true);
    // Connected after setChecked(true), so that building the menu does not itself run ShowWaveform
    // and overwrite the stored setting.
    connect(shown, &QAction::toggled, this, &MainWindow::ShowWaveform);
    entries.Insert(shown);
    entries.InsertSeparator();
    add("MenuZoomIn", "Zoom &in", "+", [this] { waveform_->ZoomIn(); });
    add("MenuZoomOut", "Zoom &out", "-", [this] { waveform_->ZoomOut(); });
    add("MenuZoomToCue", "Zoom to &cue", "", [this] { waveform_->ZoomToCue(waveform_->selectedCue()); });
    add("MenuWholeFile", "Whole &file", "", [this] { waveform_->ShowWholeFile(); });
    // The zoom entries need a waveform on screen, and a selected cue to
    // zoom to.
    connect(menu, &QMenu::aboutToShow, this, [this, menu] {
        // The menu already holds its entries here, even at its first opening:
        // PendingMenuEntries::Of connected Fill to aboutToShow earlier, and Qt calls slots in the
        // order they were connected.
        const bool shown = waveform_->isVisible() && waveform_->summary();
        for (QAction* action : menu->actions()) {
            const QString name = action->objectName();
            if (name == QStringLiteral("MenuZoomToCue"))
                action->setEnabled(shown && waveform_->selectedCue() >= 0);
            else if (name != QStringLiteral("MenuWaveform"))
                action->setEnabled(shown);
        }
    });
}

// Serves both the menu entry and ApplySettingsToViews, and brings the setting, the strip and the
// check mark into line.
void MainWindow::ShowWaveform(bool shown)
{
    program_.workspace.state().settings.WaveformVisible = shown;
    waveform_->setVisible(shown);
    // Applied only once the strip is visible, since a splitter gives a hidden widget no room.
    if (shown) splitter_->ApplyShare();
    // The comparison ends the loop between entry and strip. Called with false while the entry is
    // checked, it unchecks it; toggled then calls this again with false, and the two now agree.
    // The action is a child of its menu, so it is found even if the menu was never opened.
    if (auto* action = findChild<QAction*>(QStringLiteral("MenuWaveform")); action && action->isChecked() != shown)
        action->setChecked(shown);
}

void MainWindow::ConnectWaveformToPlayer(PlayerControls& controls)
{
    // A function the strip can ask for the current point, not a value fixed now; it gives nothing
    // when there is no player or it is not playing.
    waveform_->SetPlayPointSource([this]() -> std::optional<PlayPoint> {
        const CuePlayer* player = program_.player.player();
        if (!player || !player->Playing()) return std::nullopt;
        const CuePlayerState& s = player->State();
        // Turns the buffer's bytes into frames: 17640 bytes at 4 bytes a frame are 4410 frames. A
        // frame size of 0 gives 0 and avoids a division by zero.
        const int64_t ahead = s.FrameBytes > 0 ? player->WaveBufferSize() / s.FrameBytes : 0;
        // The start is widened to 64 bits before the sum, so adding the played frames cannot
        // overflow 32 bits.
        return PlayPoint{int64_t{s.PlayStart} + s.PlayedFrames, s.FileRate, s.Paused, ahead};
    });
    connect(&controls, &PlayerControls::shown, waveform_, &WaveformStrip::PlayerMoved);
}

}  // namespace ms
