#include "core/cue_time.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

#include "core/cd_time.h"
#include "core/fixed_decimal.h"
#include "core/whole_number.h"

namespace ms {
namespace {

UnitDigits Digits(int32_t leading, int32_t fractional)
{
    return {std::clamp<int>(leading, 0, kMaxTimeDigits), std::clamp<int>(fractional, 0, kMaxTimeDigits)};
}

bool Names(const std::string& text, const char* lower, const char* upper)
{
    return text.find(lower) != std::string::npos || text.find(upper) != std::string::npos;
}

// "%0*lld" without the format parser: zeros after the sign up to the width.
std::string PaddedInteger(long long value, int width)
{
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    const size_t length = static_cast<size_t>(end - digits);
    const size_t sign = value < 0 ? 1 : 0;
    std::string text(digits, sign);
    if (static_cast<size_t>(width) > length) text.append(static_cast<size_t>(width) - length, '0');
    text.append(digits + sign, end);
    return text;
}

// The value truncated toward zero, zero-padded to at least `leading` digits.
std::string PrintWhole(long double value, const UnitDigits& digits)
{
    const long double whole = TruncatedTowardZero(value);
    if (std::fabs(whole) < 9e18L) return PaddedInteger(WholeToInteger(whole), digits.leading);
    return FormatFixed(whole + 0.0L, digits.leading, 0);
}

// The value rounded to the fractional digits; the width counts the point.
std::string PrintDecimals(long double value, const UnitDigits& digits)
{
    if (digits.fractional == 0) return FormatFixed(value, digits.leading, 0);
    return FormatFixed(value, digits.leading + 1 + digits.fractional, digits.fractional);
}

std::string Print(long double value, const UnitDigits& digits, bool withDecimals)
{
    return withDecimals ? PrintDecimals(value, digits) : PrintWhole(value, digits);
}

// A remainder printed as a full unit (60.000 seconds) becomes zeros of the
// same width and tells the caller to carry one into the next larger unit.
bool CarryOver(std::string& text, long long limit)
{
    const size_t wholeEnd = std::min(text.find('.'), text.size());
    long long whole = 0;
    const char* first = text.data();
    const auto [end, error] = std::from_chars(first, first + wholeEnd, whole);
    if (error != std::errc() || end != first + wholeEnd || whole < limit) return false;
    std::fill(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(wholeEnd), '0');
    return true;
}

// Prints a remainder within a larger unit and records a carry.
std::string PrintRemainder(long double value, const UnitDigits& digits, bool withDecimals, long long limit,
                           bool& carry)
{
    std::string text = Print(value, digits, withDecimals);
    carry = CarryOver(text, limit);
    return text;
}

// The unit values of a time and its remainders within each larger unit.
struct UnitValues {
    long double hours, minutes, seconds, frames;
    long double minutesInHour, secondsInMinute, secondsInHour, framesInSecond, framesInMinute, framesInHour;
};

UnitValues Split(long double t)
{
    UnitValues v{};
    v.hours = t / 3600;
    v.minutes = t / 60;
    v.seconds = t;
    v.frames = t * kCdFramesPerSecond;
    const long double h = TruncatedTowardZero(v.hours), m = TruncatedTowardZero(v.minutes),
                      s = TruncatedTowardZero(v.seconds);
    v.minutesInHour = v.minutes - 60 * h;
    v.secondsInMinute = v.seconds - 60 * m;
    v.secondsInHour = v.seconds - 3600 * h;
    v.framesInSecond = v.frames - 75 * s;
    v.framesInMinute = v.frames - 4500 * m;
    v.framesInHour = v.frames - 270000 * h;
    return v;
}

// Frames are always the smallest unit they appear with.
std::string PrintFrames(const UnitValues& v, const TimeFormat& f, bool& carry)
{
    const UnitDigits& d = f.FramesDigits;
    if (f.Seconds) return PrintRemainder(v.framesInSecond, d, true, 75, carry);
    if (f.Minutes) return PrintRemainder(v.framesInMinute, d, true, 4500, carry);
    if (f.Hours) return PrintRemainder(v.framesInHour, d, true, 270000, carry);
    return Print(v.frames, d, true);
}

std::string PrintSeconds(UnitValues v, const TimeFormat& f, bool& carry)
{
    if (carry) {
        v.seconds += 1;
        v.secondsInMinute += 1;
        v.secondsInHour += 1;
    }
    const bool smallest = !f.Frames;
    if (f.Minutes) return PrintRemainder(v.secondsInMinute, f.SecondsDigits, smallest, 60, carry);
    if (f.Hours) return PrintRemainder(v.secondsInHour, f.SecondsDigits, smallest, 3600, carry);
    carry = false;
    return Print(v.seconds, f.SecondsDigits, smallest);
}

std::string PrintMinutes(UnitValues v, const TimeFormat& f, bool& carry)
{
    if (carry) {
        v.minutes += 1;
        v.minutesInHour += 1;
    }
    const bool smallest = !f.Seconds && !f.Frames;
    if (f.Hours) return PrintRemainder(v.minutesInHour, f.MinutesDigits, smallest, 60, carry);
    carry = false;
    return Print(v.minutes, f.MinutesDigits, smallest);
}

std::string PrintHours(const UnitValues& v, const TimeFormat& f, bool carry)
{
    const bool smallest = !f.Minutes && !f.Seconds && !f.Frames;
    return Print(carry ? v.hours + 1 : v.hours, f.HoursDigits, smallest);
}

struct UnitTexts {
    std::string hours, minutes, seconds, frames, samples;

    const std::string& Of(TimeFormat::Unit unit) const
    {
        switch (unit) {
        case TimeFormat::Unit::Hours: return hours;
        case TimeFormat::Unit::Minutes: return minutes;
        case TimeFormat::Unit::Seconds: return seconds;
        case TimeFormat::Unit::Frames: return frames;
        default: return samples;
        }
    }
};

// Units are printed from the smallest up so that a carry moves to the next
// larger unit the template names; an absent unit neither takes nor passes one.
// A time that is not a number (only a damaged list rate gives one) shows
// the same plain word for every unit instead of remainders of infinities.
UnitTexts NonFiniteUnits(long double t)
{
    const std::string word = std::isnan(t) ? "nan" : (t < 0 ? "-inf" : "inf");
    return {word, word, word, word, word};
}

UnitTexts PrintUnits(long double t, const TimeFormat& f, long double rate)
{
    if (!std::isfinite(t)) return NonFiniteUnits(t);
    const UnitValues values = Split(t);
    UnitTexts out;
    bool carry = false;
    if (f.Frames) out.frames = PrintFrames(values, f, carry);
    if (f.Seconds) out.seconds = PrintSeconds(values, f, carry);
    if (f.Minutes) out.minutes = PrintMinutes(values, f, carry);
    if (f.Hours) out.hours = PrintHours(values, f, carry);
    if (f.Samples) out.samples = PrintDecimals(t * rate, f.SamplesDigits);
    return out;
}

TimeFormat::Unit UnitOfLetter(char letter)
{
    switch (letter) {
    case 'h': case 'H': return TimeFormat::Unit::Hours;
    case 'm': case 'M': return TimeFormat::Unit::Minutes;
    case 's': case 'S': return TimeFormat::Unit::Seconds;
    case 'f': case 'F': return TimeFormat::Unit::Frames;
    case 'p': case 'P': return TimeFormat::Unit::Samples;
    default: return TimeFormat::Unit::Text;
    }
}

// Replacing "%h", "%m", "%s", "%f", "%p" one after the other gives the same
// text as a single left-to-right pass: the inserted numbers never contain "%"
// and never begin with a unit letter, so no step can make or break a match
// for a later one. Cutting the template once spares a search per time.
std::vector<TimeFormat::Piece> CutTemplate(const std::string& text)
{
    std::vector<TimeFormat::Piece> pieces;
    std::string run;
    for (size_t i = 0; i < text.size(); ++i) {
        const TimeFormat::Unit unit =
            (text[i] == '%' && i + 1 < text.size()) ? UnitOfLetter(text[i + 1]) : TimeFormat::Unit::Text;
        if (unit == TimeFormat::Unit::Text) {
            run += text[i];
            continue;
        }
        if (!run.empty()) pieces.push_back({TimeFormat::Unit::Text, std::exchange(run, {})});
        pieces.push_back({unit, {}});
        ++i;
    }
    if (!run.empty()) pieces.push_back({TimeFormat::Unit::Text, run});
    return pieces;
}

}  // namespace

TimeFormat TimeFormat::From(const DISPLAYFORMAT& format)
{
    TimeFormat f;
    f.Template = format.FormatTime;
    f.Pieces = CutTemplate(f.Template);
    f.Hours = Names(f.Template, "%h", "%H");
    f.Minutes = Names(f.Template, "%m", "%M");
    f.Seconds = Names(f.Template, "%s", "%S");
    f.Frames = Names(f.Template, "%f", "%F");
    f.Samples = Names(f.Template, "%p", "%P");
    f.HoursDigits = Digits(format.FormatTimeLeadingDigitsHrs, format.FormatTimeFractionalDigitsHrs);
    f.MinutesDigits = Digits(format.FormatTimeLeadingDigitsMin, format.FormatTimeFractionalDigitsMin);
    f.SecondsDigits = Digits(format.FormatTimeLeadingDigitsSec, format.FormatTimeFractionalDigitsSec);
    f.FramesDigits = Digits(format.FormatTimeLeadingDigitsFrm, format.FormatTimeFractionalDigitsFrm);
    f.SamplesDigits = Digits(format.FormatTimeLeadingDigitsSmp, format.FormatTimeFractionalDigitsSmp);
    return f;
}

std::string FormatCueTime(long double seconds, const TimeFormat& format, long double sampleRateR)
{
    const UnitTexts units = PrintUnits(seconds, format, sampleRateR);
    std::string text;
    for (const TimeFormat::Piece& piece : format.Pieces)
        text += piece.unit == TimeFormat::Unit::Text ? piece.text : units.Of(piece.unit);
    return text;
}

std::string FormatCueTime(long double seconds, const DISPLAYFORMAT& format, long double sampleRateR)
{
    return FormatCueTime(seconds, TimeFormat::From(format), sampleRateR);
}

}  // namespace ms
