#pragma once
// The player's controls in the window's button column: play/pause, stop,
// the skip control, the time panel and the position bar, with the player's
// context menu. They show PlayerCommands' state and report clicks to it;
// completions of the audio device reach the player through a socket
// notifier on the UI thread.

#include <QIcon>
#include <QWidget>
#include <QFont>
#include <functional>
#include <memory>
#include <optional>

#include "app/player_commands.h"
#include "settings/settings.h"

class QLabel;
class QMenu;
class QSlider;
class QSocketNotifier;
class QSpinBox;
class QToolButton;

namespace ms {

class PlayerControls : public QWidget, public PlayerView {
    Q_OBJECT
public:
    // `output` must outlive the controls.
    PlayerControls(PlayerCommands& commands, AudioOutput& output, QWidget* parent = nullptr);
    ~PlayerControls() override;

    // The 0-based cue under the text view's caret or the table's current
    // row, -1 for none; the window knows which page is in front.
    void SetCueUnderCursor(std::function<int32_t()> provider) { cueUnderCursor_ = std::move(provider); }
    // Opens the settings dialog on its "Cue Player" page.
    void SetSettingsOpener(std::function<void()> opener) { openSettings_ = std::move(opener); }
    // Font and colours of the time panel. The font is set when the panel is
    // on screen: measuring a font loads it, which a batch run whose window
    // closes before the panel shows would pay for nothing.
    void ApplyPanelFont(const FontSetting& font);

    // The controls keep the device alive as long as they live.
    void AdoptOutput(std::unique_ptr<AudioOutput> output) { ownedOutput_ = std::move(output); }

    void ShowPlayerControls(const PlayerControlsState& state) override;
    // Built when first asked for (a right-click on a control).
    QMenu* contextMenu();

signals:
    // The controls show the player's state anew: it started, moved on,
    // paused or stopped.
    void shown();

public:

    // The keys that act everywhere in the window: Space, F6 and F7.
    void InstallShortcuts(QWidget* window);
    int32_t CueUnderCursor() const { return cueUnderCursor_ ? cueUnderCursor_() : -1; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildControls();
    void BuildMenu();
    void OfferContextMenu();
    void SyncMenuChecks();
    void SetPendingPanelFont();

    PlayerCommands& commands_;
    AudioOutput& output_;
    QToolButton* play_ = nullptr;
    // The button shows one of the two; each is loaded once, when first drawn.
    QIcon playIcon_;
    QIcon pauseIcon_;
    QToolButton* stop_ = nullptr;
    QSpinBox* skip_ = nullptr;
    QLabel* panel_ = nullptr;
    std::optional<QFont> pendingPanelFont_;
    QSlider* bar_ = nullptr;
    QMenu* menu_ = nullptr;
    QSocketNotifier* notifier_ = nullptr;
    std::function<int32_t()> cueUnderCursor_;
    std::function<void()> openSettings_;
    std::unique_ptr<AudioOutput> ownedOutput_;
};

}  // namespace ms
