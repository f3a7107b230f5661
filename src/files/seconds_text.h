#pragma once
// Seconds typed as text in the cue sheet options ("2", "1.5", "-0,25").

#include <optional>
#include <string_view>

namespace ms {

// A decimal number of seconds: optional sign, digits, an optional fraction
// after "." or "," (either locale's separator), an optional exponent;
// surrounding blanks allowed. Nothing for any other text, and for values too
// large to be a time (beyond a million hours), which could not be formatted.
std::optional<long double> ParseSecondsText(std::string_view text);

}  // namespace ms
