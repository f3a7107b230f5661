/*
 * Connects the play button, skip field, position bar and play commands to the cue player, and
 * shows its state in the view. Commands set the skip and bar positions in controls_ first and then
 * start the player, which gets list and settings through CurrentPlayContext. When a range has
 * played out, RangeDrained either rests or starts the next cue. Changes to the display go through
 * UpdatePlayerDisplay, which also writes the playback position to the workspace before publishing.
 * Skip positions count from 1, cue indexes from 0.
 */
#include "app/player_commands.h"

#include <cctype>
#include <optional>

#include "core/cue_render.h"
#include "core/frame_count.h"
#include "files/seconds_text.h"

namespace ms {
namespace {

// 1 and 3 name their modes; any other value (0 is stored when no mode is
// ticked) leaves both other modes off, which plays points to the file's end.
CuePointPlayMode ModeOf(const Settings& settings)
{
    if (settings.CuePlayerPlayCuePoints == 1) return CuePointPlayMode::ToNextCue;
    if (settings.CuePlayerPlayCuePoints == 3) return CuePointPlayMode::NotAtAll;
    return CuePointPlayMode::ToEndOfFile;
}

// Text that does not parse counts as zero seconds.
long double SecondsOf(const std::string& text) { return ParseSecondsText(text).value_or(0); }

bool IsWavFile(const std::string& fileName)
{
    // Searching for the slash as well keeps a dot in a folder name from counting: in "a.wav/take"
    // the slash is found last, so there is no extension. The length of 4 is the dot and three
    // letters.
    const size_t dot = fileName.find_last_of("./");
    if (dot == std::string::npos || fileName[dot] != '.' || fileName.size() - dot != 4) return false;
    std::string extension = fileName.substr(dot + 1);
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension == "wav";
}

}  // namespace

std::string PlayButtonHint(PlayButtonState state)
{
    switch (state) {
    case PlayButtonState::Playing: return "Pause playing";
    case PlayButtonState::Paused: return "Continue playing";
    case PlayButtonState::Idle: break;
    }
    return "Start playing";
}

PlayerCommands::~PlayerCommands()
{
    // The player was given this object to call back, so it is shut down while the object is still
    // whole.
    if (player_) player_->Shutdown();
}

bool PlayerCommands::SoundPathIdle() const
{
    if (player_ && (player_->DeviceOpen() || player_->FileOpen())) return false;
    return !output_ || !output_->HoldsSystemResources();
}

void PlayerCommands::AttachOutput(AudioOutput& output)
{
    player_ = std::make_unique<CuePlayer>(output, *this);
    output_ = &output;
    // The names cached from an earlier output, or the empty list cached before there was one, no
    // longer hold; the next WaveDevices call asks the new output.
    devices_.reset();
    player_->SetBufferSizes(workspace_.state().WaveBuffers, workspace_.state().WaveBufferSize);
}

const std::vector<std::string>& PlayerCommands::WaveDevices()
{
    if (!devices_) devices_ = output_ ? output_->DeviceNames() : std::vector<std::string>{};
    return *devices_;
}

PlayContext PlayerCommands::CurrentPlayContext()
{
    const WorkingState& state = workspace_.state();
    const Settings& settings = state.settings;
    PlayContext context;
    context.AudioFileName = state.AudioFileName;
    context.AudioPlayable = state.AudioPlayable;
    context.Cues = state.CueArray();
    context.ListSampleRate = state.ListSampleRate();
    context.Mode = ModeOf(settings);
    context.Extend = settings.CuePlayerPrePostAudition;
    context.LeadInSeconds = SecondsOf(settings.CuePlayerPreAuditionTime);
    context.LeadOutSeconds = SecondsOf(settings.CuePlayerPostAuditionTime);
    context.RollBackOnResume = settings.CuePlayerRollBackOnReleasePause;
    context.RollBackSeconds = SecondsOf(settings.CuePlayerRollBackTime);
    context.BarPosition = controls_.BarPosition;
    // A stored device number may outlast the device: with two devices listed, number 2 is out of
    // range and the default device is used.
    const bool listed = settings.WaveMapper >= 0 && static_cast<size_t>(settings.WaveMapper) < WaveDevices().size();
    context.Device = listed ? settings.WaveMapper : kDefaultAudioDevice;
    return context;
}

int32_t PlayerCommands::StartExtendFlags() const
{
    // With automatic continuation the next cue follows directly, so the lead-out is left off here;
    // RangeDrained sets it for the last cue.
    return workspace_.state().settings.CuePlayerAutoContinue ? kExtendLeadIn : kExtendLeadIn | kExtendLeadOut;
}

void PlayerCommands::StartCue(int32_t cue, int32_t extendFlags)
{
    if (!player_) return;
    player_->SetExtendFlags(extendFlags);
    player_->PlayCue(cue);
}

void PlayerCommands::ButtonPlayClick()
{
    workspace_.ui().StorePendingEdits();
    if (Playing()) {
        player_->PauseOrResume();
        return;
    }
    // Skip position 0 gives cue -1, meaning no cue is selected.
    StartCue(controls_.SkipPosition - 1, StartExtendFlags());
    // A start that did not happen pops the button up again.
    if (!Playing()) UpdateCommands();
}

void PlayerCommands::ButtonStopClick()
{
    if (player_) player_->StopByRequest();
}

void PlayerCommands::UpDownPlayClick(int32_t position)
{
    controls_.SkipPosition = position;
    controls_.BarPosition = 0;
    if (!Playing()) {
        UpdatePlayerDisplay();
        return;
    }
    player_->StopByRequest();
    // Completions left over from the stopped range are handled before the new start, so they are
    // not taken for those of the new range.
    player_->ProcessPendingCompletions();
    // The last cue gets the lead-out alone; another cue keeps the flags of the range that was
    // playing. With 5 cues, position 5 takes the first branch.
    const int32_t flags = position == workspace_.state().CueCount() ? kExtendLeadOut : player_->State().ExtendFlags;
    StartCue(position - 1, flags);
}

void PlayerCommands::TrackBarPlayChange(int32_t position)
{
    // False while Publish hands the controls to the view, so a bar move made by the view itself
    // ends here.
    if (!displayReady_) return;
    controls_.BarPosition = position;
    if (!Playing()) {
        UpdatePlayerDisplay();
        return;
    }
    const CuePlayerState& s = player_->State();
    // Multiplied in 64 bits, since length times position can exceed 32 bits, and before the
    // division, which would otherwise round small positions to 0. Halfway along the bar, a range
    // of 48000 frames starting at 1000 gives 25000.
    const int32_t target = static_cast<int32_t>(int64_t{s.PlayLength} * position / kPositionBarMax + s.PlayStart);
    if (target != s.LastSeek) player_->JumpTo(target);
}

void PlayerCommands::PlayCueAtCursor(bool start, int32_t cue)
{
    workspace_.ui().StorePendingEdits();
    // An index outside the list, such as the -1 of CueAtTableRow, leaves a playing range alone,
    // though pending edits have been stored by then.
    if (cue < 0 || cue >= workspace_.state().CueCount()) return;
    if (Playing()) {
        player_->StopByRequest();
        player_->ProcessPendingCompletions();
    }
    controls_.BarPosition = 0;
    controls_.SkipPosition = cue + 1;
    UpdatePlayerDisplay();
    if (start) StartCue(cue, StartExtendFlags());
}

// While something plays, this only stops it and selects the cue; the next call starts it.
void PlayerCommands::StartStopPlaying(int32_t cue) { PlayCueAtCursor(!Playing(), cue); }

void PlayerCommands::PlayFromPosition(int32_t position)
{
    workspace_.ui().StorePendingEdits();
    CueSequence cues = workspace_.state().CueArray();
    // The list need not be in order of position.
    int32_t cue = -1;
    // The loop finds the latest cue at or before the position and the earliest one after it.
    // Beginnings 500, 100 and 300 with position 350 give cue index 2 and a next beginning of 500.
    // Among equal beginnings the first in the list wins.
    std::optional<int32_t> nextBegin;
    for (size_t i = 0; i < cues.size(); ++i) {
        if (cues[i].Begin > position) {
            if (!nextBegin || cues[i].Begin < *nextBegin) nextBegin = cues[i].Begin;
        } else if (cue < 0 || cues[i].Begin > cues[static_cast<size_t>(cue)].Begin) {
            cue = static_cast<int32_t>(i);
        }
    }
    if (cue >= 0) {
        PlayCueAtCursor(true, cue);
        if (!Playing()) return;
        const CuePlayerState& s = player_->State();
        // The position counts frames at the list's rate, the playing range at the file's rate, so
        // it is converted before the two are compared.
        if (JumpInside(ConvertFrames(position, workspace_.state().ListSampleRate(), s.FileRate))) return;
    }
    // Before the first cue, past a range's end or where a point does not
    // play: from the position up to the next cue.
    if (!player_) return;
    // The cue started above may still be playing although it does not hold the position.
    if (Playing()) {
        player_->StopByRequest();
        player_->ProcessPendingCompletions();
    }
    controls_.BarPosition = 0;
    controls_.SkipPosition = 0;
    player_->SetExtendFlags(0);
    // Without a later cue nextBegin is empty, so the span has no end given.
    player_->PlaySpan({position, nextBegin});
}

// Jumps to `fileFrame` when the range that plays holds it.
bool PlayerCommands::JumpInside(int32_t fileFrame)
{
    const CuePlayerState& s = player_->State();
    // The end is exclusive and summed in 64 bits: start 1000 and length 500 hold 1000 to 1499, and
    // 1500 is refused.
    if (fileFrame < s.PlayStart || int64_t{fileFrame} >= int64_t{s.PlayStart} + s.PlayLength) return false;
    if (fileFrame > s.PlayStart) player_->JumpTo(fileFrame);
    return true;
}

void PlayerCommands::PlayCueNormal(int32_t cue)
{
    // The setting is changed before the start because CurrentPlayContext reads it, and it stays
    // changed for later starts.
    workspace_.state().settings.CuePlayerPrePostAudition = false;
    PlayCueAtCursor(true, cue);
}

void PlayerCommands::PlayCueExtended(int32_t cue)
{
    workspace_.state().settings.CuePlayerPrePostAudition = true;
    PlayCueAtCursor(true, cue);
}

int32_t PlayerCommands::CueAtTextLine(int64_t caretLine) const
{
    return workspace_.textLines().CueAtLine(caretLine);
}

int32_t PlayerCommands::CueAtTableRow(int32_t row) const
{
    const int32_t cue = row - 1;
    return cue >= 0 && cue < workspace_.state().CueCount() ? cue : -1;
}

void PlayerCommands::SetPlayMode(CuePointPlayMode mode)
{
    workspace_.state().settings.CuePlayerPlayCuePoints = static_cast<int32_t>(mode);
    UpdatePlayerDisplay();
}

void PlayerCommands::SetDisplayTotalTime(bool on)
{
    workspace_.state().settings.CuePlayerDisplayTotalTime = on;
    UpdatePlayerDisplay();
}

void PlayerCommands::SetDisplayRemainingTime(bool on)
{
    workspace_.state().settings.CuePlayerDisplayRemainingTime = on;
    UpdatePlayerDisplay();
}

void PlayerCommands::RangeDrained()
{
    controls_.BarPosition = 0;
    const CuePlayerState& s = player_->State();
    // A requested stop or a range that belongs to no cue ends the chain even with automatic
    // continuation on.
    const bool continuous = !s.StopRequested && workspace_.state().settings.CuePlayerAutoContinue && s.PlayCueIndex != -1;
    if (!continuous) {
        UpdatePlayerDisplay();
        return;
    }
    // Stays at the first cue when the list has been played to its end; otherwise it is overwritten
    // below.
    controls_.SkipPosition = 1;
    UpdatePlayerDisplay();
    const int32_t next = s.PlayCueIndex + 1;
    if (next >= workspace_.state().CueCount()) return;
    controls_.SkipPosition = next + 1;
    // With 3 cues, the end of index 1 makes next 2, the last cue, which then plays with its
    // lead-out only.
    if (next + 1 == workspace_.state().CueCount()) player_->SetExtendFlags(kExtendLeadOut);
    player_->PlayCue(next);
}

void PlayerCommands::UpdateCommands()
{
    const WorkingState& state = workspace_.state();
    const bool paused = player_ && player_->Paused();
    // Paused is tested first, so a pause shows as such even when Playing also holds.
    controls_.PlayButton = paused ? PlayButtonState::Paused : Playing() ? PlayButtonState::Playing : PlayButtonState::Idle;
    controls_.PlayEnabled = state.AudioPlayable && IsWavFile(state.AudioFileName);
    controls_.StopEnabled = Playing();
    controls_.SkipEnabled = state.CueCount() > 0;
    controls_.SkipMaximum = state.CueCount();
    // After cues were removed the position may lie past the end: 7 with 4 cues left becomes 4.
    if (controls_.SkipPosition > state.CueCount()) controls_.SkipPosition = state.CueCount();
    controls_.BarEnabled = state.AudioPlayable || state.CueCount() > 0 || Playing();
    UpdatePlayerDisplay();
}

void PlayerCommands::UpdatePlayerDisplay()
{
    WorkingState& state = workspace_.state();
    const PlayerDisplayOptions options{state.settings.CuePlayerDisplayTotalTime,
                                       state.settings.CuePlayerDisplayRemainingTime};
    PlayerTimeValues values;
    std::optional<PlayingContext> playing;
    if (Playing()) {
        values = player_->PlayingValues();
        playing = player_->PlayingDisplayContext();
    } else {
        // With nothing playing, the shown time is worked out from the selected cue and the bar,
        // and no playing context is passed on.
        values = SelectionValues({state.CueArray(), controls_.SkipPosition, controls_.BarPosition, ModeOf(state.settings),
                                  state.AudioPlayable, ClampToFrames(state.AudioFrameCount), state.AudioFileRate,
                                  state.ListSampleRate()});
    }
    state.PlaybackPosition = values.Position;
    state.PlaybackRate = values.Rate;
    const PlayerTimeText shown = ShowPlayerTime(values, controls_.SkipPosition, options, playing);
    controls_.PanelText = shown.Text;
    // Without a bar position in the result the bar stays where it was.
    if (shown.BarPosition) controls_.BarPosition = *shown.BarPosition;
    Publish();
}

// The view's own bar move must not come back as a jump.
void PlayerCommands::Publish()
{
    if (!view_) return;
    displayReady_ = false;
    view_->ShowPlayerControls(controls_);
    displayReady_ = true;
}

}  // namespace ms
