/*
 * Turns a selection or a running playback into the panel's time text and bar position.
 * SelectionValues works out length, rate and total for an idle player; ShowPlayerTime then picks
 * one value, adjusts it for playback and prints it. The value -1 means unknown and ends as dashes.
 * No state is kept between calls.
 */
#include "core/player_display.h"

#include <algorithm>
#include <cmath>

#include "core/frame_count.h"
#include "core/text_util.h"

namespace ms {
namespace {

const CUEARRAY* CueAt(const SelectionRequest& request)
{
    // Cues count from 1 here, so 0 and numbers past the list give null.
    const int32_t index = request.SkipPosition - 1;
    if (index < 0 || static_cast<size_t>(index) >= request.Cues.size()) return nullptr;
    return &request.Cues[static_cast<size_t>(index)];
}

bool WholeFile(const SelectionRequest& request) { return request.SkipPosition == 0 && request.AudioPlayable; }

const CUEARRAY* NextCue(const SelectionRequest& request)
{
    // The 1-based number of a cue is also the zero-based index of the one after it.
    const size_t next = static_cast<size_t>(request.SkipPosition);
    return next < request.Cues.size() ? &request.Cues[next] : nullptr;
}

int32_t SelectionLength(const SelectionRequest& request, const CUEARRAY* cue)
{
    if (WholeFile(request)) return request.AudioFrameCount;
    if (!cue) return -1;
    if (cue->IsRange()) return cue->Length;
    if (request.Mode == CuePointPlayMode::NotAtAll) return 0;
    const CUEARRAY* next = NextCue(request);
    // The last cue has no next one and falls through to the end-of-file case below.
    if (request.Mode == CuePointPlayMode::ToNextCue && next) return next->Begin - cue->Begin;
    if (!request.AudioPlayable) return 0;
    // The begin is converted first because the file length counts at the file's rate: 480000
    // frames at 48000 less a begin of 44100 at 44100 leaves 432000.
    return request.AudioFrameCount - ConvertFrames(cue->Begin, request.ListSampleRate, request.AudioFileRate);
}

// Names the rate SelectionLength counted in, so the branches of both must change together.
int32_t SelectionRate(const SelectionRequest& request, const CUEARRAY* cue)
{
    if (WholeFile(request)) return request.AudioFileRate;
    if (!cue) return -1;
    const bool toNext = request.Mode == CuePointPlayMode::ToNextCue && NextCue(request);
    if (cue->IsRange() || request.Mode == CuePointPlayMode::NotAtAll || !request.AudioPlayable || toNext)
        return request.ListSampleRate;
    return request.AudioFileRate;
}

int32_t SelectionTotal(const SelectionRequest& request)
{
    if (!request.AudioPlayable) return -1;
    if (request.Cues.empty() || request.SkipPosition == 0 || request.ListSampleRate == request.AudioFileRate)
        return request.AudioFrameCount;
    // With a cue selected, the total is given at the list's rate: 480000 frames at 48000 become
    // 441000 at 44100.
    return ConvertFrames(request.AudioFrameCount, request.AudioFileRate, request.ListSampleRate);
}

std::string Prefix(int32_t skipPosition)
{
    return skipPosition <= 0 ? std::string("File:") : StrPrintf("%02d  ", skipPosition);
}

std::string FormatTime(int64_t value, int32_t rate, const char* suffix, const std::string& prefix)
{
    const char* sign = value < 0 ? "-" : " ";
    // The sign is split off first, so a negative time cannot put a minus into both minutes and
    // seconds. At 44100, 2888550 frames are 65.5 seconds and print as 01:05.5.
    value = value < 0 ? -value : value;
    // A rate that is not known yet shows the frames as seconds rather than
    // dividing by zero.
    const long double seconds = static_cast<long double>(value) / (rate > 0 ? rate : 1);
    const long long minutes = static_cast<long long>(std::trunc(seconds)) / 60;
    const long double rest = seconds - static_cast<long double>(minutes) * 60;
    return StrPrintf("  %s%s%02lld:%04.1Lf%s", prefix.c_str(), sign, minutes, rest, suffix);
}

int32_t FollowingBar(int64_t offset, int64_t length)
{
    // The caller ensures a positive length. The 67 extra frames outweigh truncation: in 441000
    // frames, bar step 10 gives offset 64852, which maps back to 10 instead of 9.
    return static_cast<int32_t>(std::clamp<int64_t>((offset + 67) * kPositionBarMax / length, 0, kPositionBarMax));
}

}  // namespace

PlayerTimeValues SelectionValues(const SelectionRequest& request)
{
    const CUEARRAY* cue = CueAt(request);
    PlayerTimeValues values;
    values.Length = SelectionLength(request, cue);
    values.Rate = SelectionRate(request, cue);
    values.Total = SelectionTotal(request);
    if (values.Length == -1) return values;
    // Multiplied in 64 bits, since a long file times the bar position can exceed 32.
    const int64_t offset = int64_t{values.Length} * request.BarPosition / kPositionBarMax;
    values.Offset = static_cast<int32_t>(offset);
    if (WholeFile(request))
        values.Position = static_cast<int32_t>(offset);
    else if (cue)
        values.Position = static_cast<int32_t>(cue->Begin + offset);
    return values;
}

PlayerTimeText ShowPlayerTime(const PlayerTimeValues& values, int32_t skipPosition,
                              const PlayerDisplayOptions& options, const std::optional<PlayingContext>& playing)
{
    PlayerTimeText shown;
    const std::string prefix = Prefix(skipPosition);
    if (values.Offset == -1) {
        shown.Text = "----   ----:----.--";
        shown.BarPosition = 0;
        return shown;
    }
    if (options.TotalTime && (values.Position == -1 || values.Total == -1)) {
        shown.Text = prefix + " ----:----.--";
        shown.BarPosition = 0;
        return shown;
    }
    int64_t value = options.TotalTime ? values.Position : values.Offset;
    if (options.RemainingTime) value = int64_t{options.TotalTime ? values.Total : values.Length} - value;
    const char* suffix = "  ";
    if (playing) {
        // Counts from the cue's own start, so a lead-in shows negative time: PlayStart 1000,
        // CueStart 3000 and a value of 500 give -1500.
        if (!options.TotalTime) value += int64_t{playing->PlayStart} - playing->CueStart;
        if (values.Position < playing->CueStart)
            suffix = "<";
        else if (int64_t{values.Position} > int64_t{playing->CueStart} + playing->CueLength)
            suffix = ">";
    }
    shown.Text = FormatTime(value, values.Rate, suffix, prefix);
    // This test also keeps FollowingBar from dividing by zero.
    if (values.Length <= 0)
        shown.BarPosition = 0;
    else if (playing && playing->BarFollows)
        shown.BarPosition = FollowingBar(values.Offset, values.Length);
    return shown;
}

}  // namespace ms
