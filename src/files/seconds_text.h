#pragma once
// Seconds as text: typed in the cue sheet options ("2", "1.5", "-0,25"), and
// written in the exchange formats with six decimals and a point whatever the
// locale, so another program reads them the same everywhere.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ms {

// A decimal number of seconds: optional sign, digits, an optional fraction
// after "." or "," (either locale's separator), an optional exponent;
// surrounding blanks allowed. Nothing for any other text, and for values too
// large to be a time (beyond a million hours), which could not be formatted.
std::optional<long double> ParseSecondsText(std::string_view text);

// `frames` at `sampleRate` as seconds with six decimals; "0.000000" without a
// rate.
std::string SecondsText(int64_t frames, int32_t sampleRate);

}  // namespace ms
