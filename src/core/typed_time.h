#pragma once
// A time the person types in the units of the display format it is shown
// in ("1:20.242" for "%m:%s"): the reverse of FormatCueTime, so that a
// field shows and takes the same text.

#include <optional>
#include <string>
#include <string_view>

#include "core/cue_time.h"

namespace ms {

// The seconds `text` stands for, read by the template of `format`: its
// literal parts must be there as they stand (blanks around them may
// differ), each unit it names takes a number with or without decimals
// ("." or ","), and leading zeros may be left out. A template that names
// the sample count ("%p") is read by that count, at `sampleRateR`.
// Nothing for text that does not follow the template, for a negative time
// and for a template that names no unit.
std::optional<long double> ParseCueTime(std::string_view text, const TimeFormat& format, long double sampleRateR);

// How a time in `format` is typed, for a message: "m:ss.sss" for "%m:%s"
// with three decimals; h, m, s, f (CD frames) and p (samples) stand for
// the digits of their unit.
std::string TypedTimeHint(const TimeFormat& format);

}  // namespace ms
