#pragma once
// The arithmetic behind generating evenly spaced cues and shifting all cues:
// the dialogs' texts turned into sample frames, the proposed count that fills
// the audio file, and each generated cue. No state and no messages.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/cue_generation_values.h"
#include "core/cue.h"
#include "core/frame_count.h"

namespace ms {

// Rate used when the list has none yet.
inline constexpr int32_t kDefaultGenerateRate = 44100;

struct CueGenerationPlan {
    int32_t Distance = 0;  // frames between positions, at least 1
    int32_t FirstCue = 0;  // frames, not negative
    // How many cues were asked for; a negative count asks for none.
    int64_t Count = 0;
    bool Ranges = false;
    std::string LabelTemplate;
    int32_t StartNumber = 0;
    std::string TypeCode;
};


// The plan for the dialog's values at `sampleRate`, or nothing when a field
// is not a number, the distance or first-cue time is negative, the distance
// is below one sample frame, a time does not fit a 32-bit frame count, the
// last cue lies before the first (plus one range), or the count is 0.
std::optional<CueGenerationPlan> PlanCueGeneration(const GenerateCuesValues& values, int32_t sampleRate);

// How many of the plan's first cues, ends of ranges included, lie within
// 32-bit frame positions: the cues of a file longer than 2^31 frames can be
// asked for past the last position a Cue can have.
int64_t CuesWithinPositions(const CueGenerationPlan& plan);

// Cue number `n` (from 0) of the plan.
CUEARRAY GeneratedCue(const CueGenerationPlan& plan, int64_t n);

struct CueCountSuggestion {
    std::string HowManyCues;
    std::string LastCueAt;  // seconds

    bool operator==(const CueCountSuggestion&) const = default;
};

// The count of cues that fills an audio file of `audioLengthFrames` frames
// at `audioSampleRate`, and the time of the last of them (up to 15
// significant digits, no trailing zeros, `decimalSeparator` as the point).
// Nothing when the file is unknown, a time is not a non-negative number, the
// distance is below one frame, or the first cue (plus one range) lies beyond
// the end.
std::optional<CueCountSuggestion> SuggestCueCount(const std::string& distance, const std::string& firstCue, bool ranges,
                                                  int64_t audioLengthFrames, int32_t audioSampleRate,
                                                  char decimalSeparator = '.');

// The offset in sample frames: a whole number in samples, or seconds times
// `listSampleRate` truncated toward zero. Nothing when the text does not
// convert.
std::optional<int64_t> OffsetInFrames(const OffsetValues& values, int32_t listSampleRate);

}  // namespace ms
