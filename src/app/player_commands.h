#pragma once
// The player's commands: the play, stop and skip controls, the position bar,
// playing the cue under the cursor, continuous playback, the play modes and
// the display. The controls' state lives here; a view only shows it.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/workspace.h"
#include "player/cue_player.h"

namespace ms {

enum class PlayButtonState { Idle, Playing, Paused };

// Everything the player's controls show.
struct PlayerControlsState {
    std::string PanelText = "00   00:00.0";
    int32_t BarPosition = 0;
    bool BarEnabled = false;
    int32_t SkipPosition = 1;
    int32_t SkipMaximum = 0;
    bool SkipEnabled = false;
    PlayButtonState PlayButton = PlayButtonState::Idle;
    bool PlayEnabled = false;
    bool StopEnabled = false;

    bool operator==(const PlayerControlsState&) const = default;
};

// "Start playing", "Pause playing" or "Continue playing".
std::string PlayButtonHint(PlayButtonState state);

class PlayerView {
public:
    virtual ~PlayerView() = default;
    virtual void ShowPlayerControls(const PlayerControlsState& state) = 0;
};

class PlayerCommands : public CuePlayerHost {
public:
    explicit PlayerCommands(Workspace& workspace) : workspace_(workspace) {}
    ~PlayerCommands() override;

    // The device behind the player; until one is attached nothing plays.
    // Allocates the ring from the in-force values. The devices are listed
    // only when first needed (a play, the settings dialog): listing starts
    // the sound system, which a batch run never needs.
    void AttachOutput(AudioOutput& output);
    void SetView(PlayerView* view) { view_ = view; }
    CuePlayer* player() { return player_.get(); }
    // Nothing of the sound path is open or started: no file, no device, no
    // sound library that would want its orderly end.
    bool SoundPathIdle() const;
    const std::vector<std::string>& WaveDevices();
    const PlayerControlsState& controls() const { return controls_; }
    // The player options are settings the menus tick and the file keeps.
    Settings& settings() { return workspace_.state().settings; }

    void ButtonPlayClick();
    void ButtonStopClick();
    // The skip control already shows `position` (it wraps 0..CueCount).
    void UpDownPlayClick(int32_t position);
    void TrackBarPlayChange(int32_t position);
    // `cue` is the 0-based cue under the cursor, -1 for none.
    void PlayCueAtCursor(bool start, int32_t cue);
    void StartStopPlaying(int32_t cue);
    // Plays from `position` (frames at the list's rate) to the next cue: the
    // cue that begins last at or before it is started and the playback
    // jumps ahead to the position. Before the first cue, or past the end of
    // what that cue plays, the position plays up to the next cue's begin
    // (to the end of the file after the last cue).
    void PlayFromPosition(int32_t position);
    void PlayCueNormal(int32_t cue);
    void PlayCueExtended(int32_t cue);
    // The cue under the text view's caret line, or of a table row (row 0
    // is the header); -1 when there is none.
    int32_t CueAtTextLine(int64_t caretLine) const;
    int32_t CueAtTableRow(int32_t row) const;

    void SetPlayMode(CuePointPlayMode mode);
    void SetDisplayTotalTime(bool on);
    void SetDisplayRemainingTime(bool on);

    // The player's share of the command refresh, then the display.
    void UpdateCommands();
    void UpdatePlayerDisplay();

    PlayContext CurrentPlayContext() override;
    void ShowPlayerError(const UserMessage& message) override { workspace_.Show(message); }
    void ProcessPendingEvents() override { workspace_.ui().ProcessPendingEvents(); }
    void PlayerStateChanged() override { UpdateCommands(); }
    void PlayerProgress() override { UpdatePlayerDisplay(); }
    void RangeDrained() override;

private:
    bool Playing() const { return player_ && player_->Playing(); }
    void StartCue(int32_t cue, int32_t extendFlags);
    bool JumpInside(int32_t fileFrame);
    int32_t StartExtendFlags() const;
    void Publish();

    Workspace& workspace_;
    PlayerView* view_ = nullptr;
    std::unique_ptr<CuePlayer> player_;
    AudioOutput* output_ = nullptr;
    std::optional<std::vector<std::string>> devices_;
    PlayerControlsState controls_;
    bool displayReady_ = true;
};

}  // namespace ms
