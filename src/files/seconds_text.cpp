/*
 * Converts between seconds and text without regard to the locale. Parsing goes through three
 * gates: the shape of the text, the conversion itself, then the range of the value.
 */
#include "files/seconds_text.h"

#include <charconv>
#include <cmath>
#include <string>

#include "core/cue_time.h"
#include "files/text_lines.h"

namespace ms {
namespace {

constexpr long double kLargestSeconds = 3.6e9L;

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Skips digits; true when there was at least one.
bool SkipDigits(std::string_view text, size_t& pos)
{
    const size_t start = pos;
    while (pos < text.size() && IsDigit(text[pos])) ++pos;
    return pos > start;
}

// Keeps out words such as "inf" and "nan", which from_chars would accept, and empty text, so the
// caller may look at the first character.
bool IsNumberShape(std::string_view text)
{
    size_t pos = 0;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) ++pos;
    bool digits = SkipDigits(text, pos);
    if (pos < text.size() && (text[pos] == '.' || text[pos] == ',')) {
        ++pos;
        // SkipDigits stands first because || would otherwise skip the call after "1" in "1.5" and
        // leave the position at the fraction. "5." and ".5" pass, "." does not.
        digits = SkipDigits(text, pos) || digits;
    }
    if (!digits) return false;
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        ++pos;
        if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) ++pos;
        if (!SkipDigits(text, pos)) return false;
    }
    return pos == text.size();
}

}  // namespace

std::optional<long double> ParseSecondsText(std::string_view text)
{
    text = TrimBlanks(text);
    if (!IsNumberShape(text)) return std::nullopt;
    // from_chars takes a minus sign but no plus sign.
    if (text.front() == '+') text.remove_prefix(1);
    std::string plain(text);
    for (char& c : plain)
        if (c == ',') c = '.';
    // from_chars ignores the process locale, which the window toolkit sets.
    long double value = 0;
    const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    // An exponent too large for the type, as in "1e9999", ends here as an error.
    if (error != std::errc() || end != plain.data() + plain.size()) return std::nullopt;
    if (!std::isfinite(value) || std::fabs(value) > kLargestSeconds) return std::nullopt;
    return value;
}

std::string SecondsText(int64_t frames, int32_t sampleRate)
{
    const long double seconds = sampleRate > 0 ? FramesToSeconds(frames, sampleRate) : 0.0L;
    char buffer[64];
    // Fixed notation with 19 digits, a sign, the point and six decimals takes 27 characters, well
    // within the buffer.
    const auto printed = std::to_chars(buffer, buffer + sizeof buffer, seconds, std::chars_format::fixed, 6);
    return std::string(buffer, printed.ptr);
}


}  // namespace ms
