#pragma once
// Small byte-string helpers shared by every layer.

#include <cstdint>
#include <string>
#include <string_view>

namespace ms {

// printf-style formatting into a std::string of any length.
std::string StrPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// `value` with up to 15 significant digits, no trailing zeros and `decimalSeparator` as the
// point ("1200", "0.75", "-50"), whatever locale the process runs in.
std::string DecimalText(long double value, char decimalSeparator = '.');

// The part of a path after its last '/' (the whole path when there is none).
std::string FileNameOnly(const std::string& path);

// How many '\n' bytes `text` holds.
int64_t CountLineFeeds(std::string_view text);

}  // namespace ms
