/*
 * Prints a frame count as seconds with std::to_chars, which ignores the locale: 66150 frames at
 * 44100 give "1.500000".
 */
#include "cli/seconds_format.h"

#include <charconv>

#include "core/cue_time.h"

namespace ms::cli {

std::string SecondsText(int64_t frames, int32_t sampleRate)
{
    const long double seconds = sampleRate > 0 ? FramesToSeconds(frames, sampleRate) : 0.0L;
    // Enough even at a rate of 1: a sign, 19 digits, the point and six decimals make 27
    // characters.
    char buffer[64];
    const auto printed = std::to_chars(buffer, buffer + sizeof buffer, seconds, std::chars_format::fixed, 6);
    return std::string(buffer, printed.ptr);
}

}  // namespace ms::cli
