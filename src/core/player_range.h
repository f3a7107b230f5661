#pragma once
// Which frames of the played file belong to a cue: the play modes for cue
// points, the lead-in and lead-out of extended play, the conversion from the
// list's rate to the file's, and where inside the range playback starts.

#include <cstdint>
#include <optional>
#include <span>

#include "core/cue.h"
#include "core/cue_sequence.h"

namespace ms {

// How a cue point (a cue without a length) is played. The values are the
// ones the settings file stores.
enum class CuePointPlayMode : int32_t { ToNextCue = 1, ToEndOfFile = 2, NotAtAll = 3 };

// The position bar runs from 0 to this value; a start offset is this share
// of the range.
inline constexpr int32_t kPositionBarMax = 68;

// Bits of the extension a start command requests for the next start only.
inline constexpr int32_t kExtendLeadIn = 1;
inline constexpr int32_t kExtendLeadOut = 16;

// Frames of the list's rate played without a cue of their own: from a
// position the person pointed at up to the next cue, or to the end of the
// file when `End` is empty.
struct ListFrameSpan {
    int32_t Begin = 0;
    std::optional<int32_t> End;

    bool operator==(const ListFrameSpan&) const = default;
};

struct PlayRangeRequest {
    CueSequence Cues;
    int32_t CueIndex = -1;  // -1: the whole file, or Span when there is one
    std::optional<ListFrameSpan> Span;
    int32_t ListSampleRate = 0;
    int32_t FileRate = 0;
    int32_t FileFrames = 0;
    CuePointPlayMode Mode = CuePointPlayMode::ToNextCue;
    bool Extend = false;
    int32_t ExtendFlags = 0;
    long double LeadInSeconds = 0;
    long double LeadOutSeconds = 0;
    int32_t BarPosition = 0;
};

struct PlayRange {
    int32_t CueStart = 0;
    int32_t CueLength = 0;
    int32_t PlayStart = 0;
    int32_t PlayLength = 0;
    // Frames from PlayStart to the first frame played (PlayedFrames at start).
    int32_t StartOffset = 0;
    int32_t FramesToQueue = 0;
    // What is left of the request: cleared when an extension was applied.
    int32_t ExtendFlags = 0;

    // The absolute frame the first read starts at.
    int32_t FirstFrame() const { return PlayStart + StartOffset; }
};

enum class PlayRangeProblem { None, CueMissing, BeyondData };

struct PlayRangeResult {
    PlayRangeProblem Problem = PlayRangeProblem::None;
    PlayRange Range;
};

PlayRangeResult ComputePlayRange(const PlayRangeRequest& request);

}  // namespace ms
