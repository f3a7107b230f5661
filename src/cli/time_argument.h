#pragma once
// Times given on the command line: seconds ("1.5s"), milliseconds ("-250ms") or sample frames
// (a whole number without a unit, "4410").

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/cue_generation_values.h"

namespace ms::cli {

struct TimeArgument {
    bool InFrames = false;
    // Seconds as a decimal text the app layer reads, or the whole number of frames.
    std::string Text;
};

// Nothing for any other text.
std::optional<TimeArgument> ParseTimeArgument(std::string_view text);

// What the add-offset dialog would hand back for this time.
OffsetValues AsOffsetValues(const TimeArgument& time);

// The time as seconds for a dialog that takes only seconds. A frame count is given as the middle
// of that frame, so seconds × rate truncated comes back to the same frame.
std::string SecondsTextAt(const TimeArgument& time, int32_t sampleRate);
std::string SecondsTextOfFrames(int64_t frames, int32_t sampleRate);
// The time in frames at `sampleRate`, seconds truncated toward zero as the app layer takes them.
int64_t FramesAt(const TimeArgument& time, int32_t sampleRate);

}  // namespace ms::cli
