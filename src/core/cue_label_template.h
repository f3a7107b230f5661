#pragma once
// The numbered labels of generated cues: "Autocue %d" with 1 gives
// "Autocue 1", "Take %03d" with 7 gives "Take 007".

#include <cstdint>
#include <string>
#include <string_view>

namespace ms {

// Field widths and precisions beyond this many characters are printed this
// wide: a label is a short text, and a mistyped "%9999999999d" must not ask
// for gigabytes.
inline constexpr int kMaxLabelFieldWidth = 1024;

// Replaces each "%d" conversion, with optional flags ("-", "+", " ", "0",
// "#"), width and precision, by `number`; "%%" gives "%"; every other "%"
// sequence (including "%*d" and length modifiers) is copied unchanged.
std::string ExpandLabelTemplate(std::string_view labelTemplate, int64_t number);

}  // namespace ms
