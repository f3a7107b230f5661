#pragma once
// Every time shown to the person: a time in seconds printed through the time
// template of a display format ("%m:%s" and the like). The smallest unit the
// template names carries the remainder with decimals, larger ones are whole,
// and a remainder that rounds up to a full unit is carried into the next
// larger unit the template names. The largest unit never wraps.

#include <cstdint>
#include <string>
#include <vector>

#include "core/display_format.h"
#include "core/frame_count.h"

namespace ms {

// Digit counts come from a hand-editable file; beyond this they only waste
// memory, so they are limited to 0..kMaxTimeDigits.
inline constexpr int kMaxTimeDigits = 40;

struct UnitDigits {
    int leading = 1;
    int fractional = 0;
};

// The time settings of a display format, with the template already searched
// for the units it names, so a rendering loop does not search it per time.
struct TimeFormat {
    enum class Unit : uint8_t { Text, Hours, Minutes, Seconds, Frames, Samples };
    // A run of the template copied as it is, or one placeholder.
    struct Piece {
        Unit unit = Unit::Text;
        std::string text;
    };

    std::string Template;
    std::vector<Piece> Pieces;
    bool Hours = false;
    bool Minutes = false;
    bool Seconds = false;
    bool Frames = false;
    bool Samples = false;
    UnitDigits HoursDigits, MinutesDigits, SecondsDigits, FramesDigits, SamplesDigits;

    static TimeFormat From(const DISPLAYFORMAT& format);
};

// `sampleRateR` is the rate that "%p" counts sample frames at.
std::string FormatCueTime(long double seconds, const TimeFormat& format, long double sampleRateR);
std::string FormatCueTime(long double seconds, const DISPLAYFORMAT& format, long double sampleRateR);

}  // namespace ms
