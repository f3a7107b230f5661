/*
 * Creates the audio output and the controls and wires them to the window, its text view and its
 * table. Clicks and keys lead to PlayerCommands with a cue index, found from the caret or the
 * selected row. In return the window asks the player's state through a query and has the player
 * refresh with each commandsUpdated signal.
 */
#include "ui/player/player_installer.h"

#include <QEvent>
#include <QModelIndex>
#include <QMouseEvent>
#include <QTabWidget>
#include <QVBoxLayout>

#include "player/portaudio_output.h"
#include "ui/window/main_window.h"
#include "ui/player/player_controls.h"
#include "ui/text_view/text_lines_view.h"

namespace ms {
namespace {

// A left press remembers where it puts the caret; the press that completes a
// double-click puts it back (instead of selecting a word) and plays the cue
// of that line. The filter sees a press before the view moves the caret.
class TextViewDoubleClick : public QObject {
public:
    TextViewDoubleClick(TextLinesView* view, PlayerCommands& commands) : QObject(view), view_(view), commands_(commands) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick) return false;
        if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) return false;
        if (event->type() == QEvent::MouseButtonPress) {
            // Returning false lets the view handle the press as usual; only the place is noted.
            caret_ = view_->PlaceAt(static_cast<QMouseEvent*>(event)->position().toPoint());
            return false;
        }
        // A double-click arrives as press, release and double-click, so caret_ still holds the
        // place of the first press.
        view_->SetCaret(caret_);
        commands_.PlayCueAtCursor(true, commands_.CueAtTextLine(caret_.line));
        return true;
    }

private:
    TextLinesView* view_;
    PlayerCommands& commands_;
    TextPlace caret_;
};

}  // namespace

PlayerControls* InstallPlayer(MainWindow& window)
{
    PlayerCommands& commands = window.program().player;
    auto output = std::make_unique<PortAudioOutput>();
    commands.AttachOutput(*output);
    auto* controls = new PlayerControls(commands, *output, &window);
    // Moving the pointer does not move the device, so the references held by commands and controls
    // stay valid.
    controls->AdoptOutput(std::move(output));
    controls->ApplyPanelFont(commands.settings().CuePlayerFont);
    if (QVBoxLayout* host = window.playerControlsHost()) host->addWidget(controls);

    controls->SetCueUnderCursor([&window, &commands]() -> int32_t {
        // Page 0 is the text view; on other pages the table's row decides.
        if (window.pages()->currentIndex() == 0)
            return commands.CueAtTextLine(window.textView()->Caret().line);
        const int row = window.SelectedTableRow();
        // CueAtTableRow is given rows counted from 1, so table row 0 asks for 1.
        return row >= 0 ? commands.CueAtTableRow(row + 1) : -1;
    });
    controls->InstallShortcuts(&window);
    controls->SetSettingsOpener(
        [&window] { window.program().settingsDialog.ShowSettingsDialog(SettingsPage::CuePlayer); });
    // Mouse events go to the viewport, so a filter on the view itself would miss them.
    window.textView()->viewport()->installEventFilter(new TextViewDoubleClick(window.textView(), commands));
    QObject::connect(&window, &MainWindow::cueTableDoubleClicked, controls,
                     [&commands](const QModelIndex& index) { commands.PlayCueAtCursor(true, index.row()); });

    window.SetPlayerStateQuery([&commands](CommandInputs& inputs) {
        // player() may be null, which counts as neither playing nor paused.
        inputs.playing = commands.player() && commands.player()->Playing();
        inputs.paused = commands.player() && commands.player()->Paused();
    });
    QObject::connect(&window, &MainWindow::commandsUpdated, controls, [&commands] { commands.UpdateCommands(); });
    // Sets the buttons once now, without waiting for the window's next refresh.
    commands.UpdateCommands();
    return controls;
}

}  // namespace ms
