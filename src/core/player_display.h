#pragma once
// The player panel's text and the position bar: the time shown for the cue
// that plays (or would play), counted from the cue's own start, as time left,
// or as absolute time in the file.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "core/cue.h"
#include "core/cue_sequence.h"
#include "core/player_range.h"

namespace ms {

// The five values a refresh shows.
struct PlayerTimeValues {
    int32_t Offset = -1;
    int32_t Rate = -1;
    int32_t Length = -1;
    int32_t Position = -1;
    int32_t Total = -1;

    bool operator==(const PlayerTimeValues&) const = default;
};

// What an idle player would play for the cue selected by the skip control.
struct SelectionRequest {
    CueSequence Cues;
    int32_t SkipPosition = 1;  // 0: the whole file, n: the n-th cue
    int32_t BarPosition = 0;
    CuePointPlayMode Mode = CuePointPlayMode::ToNextCue;
    bool AudioPlayable = false;
    int32_t AudioFrameCount = 0;
    int32_t AudioFileRate = 0;
    int32_t ListSampleRate = 0;
};

PlayerTimeValues SelectionValues(const SelectionRequest& request);

struct PlayerDisplayOptions {
    bool TotalTime = false;
    bool RemainingTime = false;
};

// What a playing player adds to the values.
struct PlayingContext {
    int32_t PlayStart = 0;
    int32_t CueStart = 0;
    int32_t CueLength = 0;
    // A whole ring has been filled since the start or the last jump.
    bool BarFollows = false;
};

struct PlayerTimeText {
    std::string Text;
    // The bar's new position; nothing leaves it where the person put it.
    std::optional<int32_t> BarPosition;
};

// `playing` is nothing while the player is idle.
PlayerTimeText ShowPlayerTime(const PlayerTimeValues& values, int32_t skipPosition,
                              const PlayerDisplayOptions& options, const std::optional<PlayingContext>& playing);

}  // namespace ms
