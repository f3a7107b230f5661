#pragma once
// Times given on the command line, always with their unit: seconds ("1.5s"), milliseconds
// ("-250ms"), sample frames ("4410f") or a clock time ("00:01:02.500", "1:02"). A bare number is
// refused: to one tool it means seconds, to another samples.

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

enum class TimeSign { AnySign, NotNegative, Positive };
// Why `text` is no time this option takes, in words for a usage error; empty when it is one.
std::string TimeArgumentProblem(std::string_view text, TimeSign sign);

// What the add-offset dialog would hand back for this time.
OffsetValues AsOffsetValues(const TimeArgument& time);

// The time as seconds for a dialog that takes only seconds. A frame count is given as the middle
// of that frame, so seconds × rate truncated comes back to the same frame.
std::string SecondsTextAt(const TimeArgument& time, int32_t sampleRate);
std::string SecondsTextOfFrames(int64_t frames, int32_t sampleRate);
// The time as seconds for a reader that takes the nearest frame: a frame count exactly.
std::string ExactSecondsTextAt(const TimeArgument& time, int32_t sampleRate);
// The time in frames at `sampleRate`, seconds truncated toward zero as the app layer takes them.
int64_t FramesAt(const TimeArgument& time, int32_t sampleRate);

}  // namespace ms::cli
