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

inline constexpr const char* kInvalidNumbersMessage = "Invalid number(s) entered in dialog.";
inline constexpr const char* kNoAudioForSilences =
    "Select a WAV file first: the cues are placed at the silences of its sound.";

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

// Both count fields for the dialog's values, describing the same cues: from the count or the
// last-cue time the person typed, or when neither was typed, the cues that fill the audio file.
// With ranges the last-cue time is where the last range ends, as "Last cue at" reads it. Only
// the fields the person did not type are to be filled from it (up to 15 significant digits, no
// trailing zeros, `decimalSeparator` as the point). Nothing when the audio file is unknown, a time
// is not a non-negative number, the distance is below one frame, the typed field gives no cue,
// or the first cue (plus one range) lies beyond the end of the file.
std::optional<CueCountSuggestion> SuggestCueCount(const GenerateCuesValues& values, char decimalSeparator = '.');

// A generated cue's label, typed in the dialog, stored in `codePage` where it fits; true when it
// had to be stored as UTF-8.
bool StoreTypedLabel(CUEARRAY& cue, uint16_t codePage);
// Said after a command's count when some labels went in as UTF-8.
std::string LabelsInUtf8Note(uint16_t codePage);

// The offset in sample frames: a whole number in samples, or seconds times
// `listSampleRate` truncated toward zero. Nothing when the text does not
// convert.
std::optional<int64_t> OffsetInFrames(const OffsetValues& values, int32_t listSampleRate);

}  // namespace ms
