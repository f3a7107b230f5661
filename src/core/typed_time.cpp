/*
 * Reads a typed time by walking the pieces of its display format, and builds the typing hint from
 * those same pieces. In ParseCueTime one position moves through the text as literals and numbers
 * consume it, and the text is accepted only when that position reaches its end. Values are summed
 * as seconds, except that a sample count replaces the sum.
 */
#include "core/typed_time.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/cd_time.h"

namespace ms {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

void SkipBlanks(std::string_view text, size_t& pos)
{
    while (pos < text.size() && IsBlank(text[pos])) ++pos;
}

// An unsigned number with an optional fraction after "." or ",".
std::optional<long double> ReadNumber(std::string_view text, size_t& pos)
{
    // Holds the number with '.' as its point, the only one from_chars takes, so "20,242" is parsed
    // as "20.242".
    std::string plain;
    const size_t start = pos;
    while (pos < text.size() && IsDigit(text[pos])) plain += text[pos++];
    // The separator is taken only when a digit follows; in "5." the point is left for the next
    // literal to match.
    if (pos < text.size() && (text[pos] == '.' || text[pos] == ',') && pos + 1 < text.size() &&
        IsDigit(text[pos + 1])) {
        plain += '.';
        ++pos;
        while (pos < text.size() && IsDigit(text[pos])) plain += text[pos++];
    }
    // Nothing was consumed: the text has ended or starts with something else, such as the minus of
    // a negative time.
    if (pos == start) return std::nullopt;
    // from_chars ignores the process locale, which the window toolkit sets.
    long double value = 0;
    const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    // A number too large for long double is refused here as well.
    if (error != std::errc() || end != plain.data() + plain.size()) return std::nullopt;
    return value;
}

// The literal part of the template, blanks inside it matching any run of blanks.
bool ReadLiteral(std::string_view text, size_t& pos, std::string_view literal)
{
    for (char expected : literal) {
        // An empty run matches too, so the literal " : " accepts a bare ":".
        if (IsBlank(expected)) {
            SkipBlanks(text, pos);
            continue;
        }
        if (pos >= text.size() || text[pos] != expected) return false;
        ++pos;
    }
    return true;
}

long double SecondsPerUnit(TimeFormat::Unit unit)
{
    switch (unit) {
    case TimeFormat::Unit::Hours: return 3600;
    case TimeFormat::Unit::Minutes: return 60;
    // The long double numerator keeps this from being an integer division, which would give 0.
    case TimeFormat::Unit::Frames: return 1.0L / kCdFramesPerSecond;
    // Stands for seconds; ParseCueTime handles literal text and sample counts before it gets here.
    default: return 1;
    }
}

// The unit that carries the decimals when the time is printed.
TimeFormat::Unit SmallestUnit(const TimeFormat& f)
{
    // Tested from the smallest unit up, so the first one in use wins. Samples are left out, since
    // TypedTimeHint gives them decimals on its own.
    if (f.Frames) return TimeFormat::Unit::Frames;
    if (f.Seconds) return TimeFormat::Unit::Seconds;
    if (f.Minutes) return TimeFormat::Unit::Minutes;
    return TimeFormat::Unit::Hours;
}

}  // namespace

std::optional<long double> ParseCueTime(std::string_view text, const TimeFormat& format, long double sampleRateR)
{
    size_t pos = 0;
    SkipBlanks(text, pos);
    // For "1:20.242" under "%m:%s" this grows to 60 and then to 80.242. Units have no upper limit,
    // so "1:75" gives 135.
    long double seconds = 0;
    std::optional<long double> samples;
    bool anyUnit = false;
    for (const TimeFormat::Piece& piece : format.Pieces) {
        if (piece.unit == TimeFormat::Unit::Text) {
            if (!ReadLiteral(text, pos, piece.text)) return std::nullopt;
            continue;
        }
        SkipBlanks(text, pos);
        const std::optional<long double> value = ReadNumber(text, pos);
        if (!value) return std::nullopt;
        anyUnit = true;
        // Every other unit is a remainder within the next larger one, so
        // their seconds add up; the sample count is the whole time alone.
        if (piece.unit == TimeFormat::Unit::Samples)
            samples = *value;
        else
            seconds += *value * SecondsPerUnit(piece.unit);
    }
    SkipBlanks(text, pos);
    // Refuses leftover text after the last piece, and a template of literals alone, which would
    // otherwise read as zero.
    if (!anyUnit || pos != text.size()) return std::nullopt;
    if (samples) {
        // Only a sample count needs the rate, so other templates work with a rate of zero.
        if (sampleRateR <= 0) return std::nullopt;
        seconds = *samples / sampleRateR;
    }
    // Each number is finite, but multiplying by 3600 or adding can still overflow to infinity.
    if (!std::isfinite(seconds)) return std::nullopt;
    return seconds;
}

std::string TypedTimeHint(const TimeFormat& format)
{
    const TimeFormat::Unit smallest = SmallestUnit(format);
    std::string hint;
    for (const TimeFormat::Piece& piece : format.Pieces) {
        if (piece.unit == TimeFormat::Unit::Text) {
            hint += piece.text;
            continue;
        }
        // Indexed by the enum's value, so these letters must stay in the order of
        // TimeFormat::Unit.
        const char letter = "?hmsfp"[static_cast<int>(piece.unit)];
        const UnitDigits& digits = piece.unit == TimeFormat::Unit::Hours     ? format.HoursDigits
                                   : piece.unit == TimeFormat::Unit::Minutes ? format.MinutesDigits
                                   : piece.unit == TimeFormat::Unit::Seconds ? format.SecondsDigits
                                   : piece.unit == TimeFormat::Unit::Frames  ? format.FramesDigits
                                                                             : format.SamplesDigits;
        // At least one letter, so a unit with no minimum width still appears in the hint.
        hint.append(static_cast<size_t>(std::max(digits.leading, 1)), letter);
        // Larger units show no decimals even if their digits ask for some: only the smallest one
        // carries the fraction.
        const bool decimals = piece.unit == smallest || piece.unit == TimeFormat::Unit::Samples;
        if (decimals && digits.fractional > 0) hint.append(".").append(static_cast<size_t>(digits.fractional), letter);
    }
    return hint;
}

}  // namespace ms
