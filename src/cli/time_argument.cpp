/*
 * Reads a time with its unit into a TimeArgument and converts that to what the app layer takes:
 * seconds text, offset values or frames. ParseTimeArgument keeps the typed digits as text rather
 * than a number, so no precision is lost before a sample rate is known. TimeArgumentProblem runs
 * the same parser to explain a refusal. The remaining functions take an already parsed time, and
 * frames meet the sample rate only there.
 */
#include "cli/time_argument.h"

#include <charconv>

#include "app/cue_generation.h"
#include "core/frame_count.h"
#include "files/seconds_text.h"
#include "files/text_lines.h"

namespace ms::cli {
namespace {

constexpr const char* kNeedsUnit = "give a unit: 300s, 300ms or 300f";
constexpr const char* kNotATime = "not a time: give seconds (1.5s), ms (250ms), frames (4410f) or hh:mm:ss.fff";

// The text must be longer than the suffix, so a lone "s" or "ms" does not count as a number with a
// unit.
bool EndsWith(std::string_view text, std::string_view suffix)
{
    return text.size() > suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

bool AllDigits(std::string_view text)
{
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// The fields of "H:MM:SS" or "M:SS": the leading one any whole number, the others two digits below 60.
std::optional<int64_t> ClockSeconds(std::string_view clock)
{
    // Each field multiplies what came before by 60: "1:02:03" goes 1, 62, 3723. The same loop
    // therefore serves both M:SS and H:MM:SS, and the colon count is checked afterwards.
    int64_t whole = 0;
    size_t colons = 0;
    for (size_t start = 0;; ++colons) {
        const size_t colon = clock.find(':', start);
        const std::string_view field = clock.substr(start, colon == std::string_view::npos ? colon : colon - start);
        const bool leading = start == 0;
        if (!AllDigits(field) || field.size() > 9 || (!leading && field.size() != 2)) return std::nullopt;
        const int64_t value = *ParseWholeNumber(field);
        if (!leading && value >= 60) return std::nullopt;
        whole = whole * 60 + value;
        if (colon == std::string_view::npos) break;
        start = colon + 1;
    }
    if (colons < 1 || colons > 2) return std::nullopt;
    return whole;
}

// "[-]H:MM:SS[.fff]" or "[-]M:SS[.fff]" as a decimal text of seconds, the fraction kept as typed
// so "0:00.033" reads exactly as "0.033s".
std::optional<std::string> ClockAsSeconds(std::string_view text)
{
    // The sign is kept as text because a whole part of 0 cannot carry it: "-0:00.5" has to become
    // "-0.5".
    std::string sign;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        sign = text.front() == '-' ? "-" : "";
        text.remove_prefix(1);
    }
    const size_t point = text.find('.');
    const std::string_view fraction = point == std::string_view::npos ? "" : text.substr(point + 1);
    // A point needs digits after it, so "1:02." is refused, while a clock without a point passes
    // with an empty fraction.
    if (point != std::string_view::npos && !AllDigits(fraction)) return std::nullopt;
    const auto whole = ClockSeconds(text.substr(0, point));
    if (!whole) return std::nullopt;
    return sign + std::to_string(*whole) + (fraction.empty() ? "" : "." + std::string(fraction));
}

// Only chooses the message: "300" is told to add a unit, "abc" that it is no time.
bool IsBareNumber(std::string_view text)
{
    return ParseSecondsText(text).has_value();
}

}  // namespace

std::optional<TimeArgument> ParseTimeArgument(std::string_view text)
{
    if (text.find(':') != std::string_view::npos) {
        auto seconds = ClockAsSeconds(text);
        if (!seconds || !ParseSecondsText(*seconds)) return std::nullopt;
        return TimeArgument{false, std::move(*seconds)};
    }
    // Tested before "s", since "300ms" ends in "s" too and would leave "300m" as its number.
    if (EndsWith(text, "ms")) {
        const std::string_view number = text.substr(0, text.size() - 2);
        if (!ParseSecondsText(number)) return std::nullopt;
        // Milliseconds become seconds by their exponent, so "33ms" reads exactly as "0.033".
        return TimeArgument{false, std::string(number) + "e-3"};
    }
    if (EndsWith(text, "s")) {
        const std::string_view number = text.substr(0, text.size() - 1);
        if (!ParseSecondsText(number)) return std::nullopt;
        return TimeArgument{false, std::string(number)};
    }
    if (EndsWith(text, "f")) {
        const std::string_view number = text.substr(0, text.size() - 1);
        if (!ParseWholeNumber(number)) return std::nullopt;
        return TimeArgument{true, std::string(number)};
    }
    return std::nullopt;
}

std::string TimeArgumentProblem(std::string_view text, TimeSign sign)
{
    const auto time = ParseTimeArgument(text);
    if (!time) return IsBareNumber(text) ? kNeedsUnit : kNotATime;
    // The value is compared in whichever unit was given; its sign does not depend on the sample
    // rate, so none is needed here.
    const long double value = time->InFrames ? static_cast<long double>(*ParseWholeNumber(time->Text))
                                             : *ParseSecondsText(time->Text);
    if (sign == TimeSign::NotNegative && value < 0) return "a time not below 0 is needed here";
    if (sign == TimeSign::Positive && value <= 0) return "a time above 0 is needed here";
    return {};
}

OffsetValues AsOffsetValues(const TimeArgument& time)
{
    return {time.Text, time.InFrames ? OffsetUnit::Samples : OffsetUnit::Seconds};
}

std::string SecondsTextOfFrames(int64_t frames, int32_t sampleRate)
{
    // Frame 0 stays a plain "0" rather than half a frame, and a missing rate never reaches the
    // division.
    if (frames == 0 || sampleRate <= 0) return "0";
    // Frame 1 at 44100 becomes 1.5 / 44100. Multiplied back it is about 1.5 and truncates to 1,
    // where an exact 1 / 44100 might round to just below 1 and truncate to 0.
    const long double seconds = (static_cast<long double>(frames) + 0.5L) / sampleRate;
    char buffer[64];
    // Without a precision, to_chars writes the shortest text that reads back as the same value,
    // with a point in any locale. It adds no terminating zero, hence the end pointer below.
    const auto printed = std::to_chars(buffer, buffer + sizeof buffer, seconds);
    return std::string(buffer, printed.ptr);
}

std::string SecondsTextAt(const TimeArgument& time, int32_t sampleRate)
{
    if (!time.InFrames) return time.Text;
    return SecondsTextOfFrames(ParseWholeNumber(time.Text).value_or(0), sampleRate);
}

// Leaves out the half frame SecondsTextOfFrames adds, because a reader that rounds to the nearest
// frame could be pushed to the next one by it.
std::string ExactSecondsTextAt(const TimeArgument& time, int32_t sampleRate)
{
    if (!time.InFrames || sampleRate <= 0) return time.InFrames ? "0" : time.Text;
    const long double seconds = FramesToSeconds(ParseWholeNumber(time.Text).value_or(0), sampleRate);
    char buffer[64];
    const auto printed = std::to_chars(buffer, buffer + sizeof buffer, seconds);
    return std::string(buffer, printed.ptr);
}

// A frame count is returned whatever the rate; seconds are scaled by it, so 1.5s at 44100 is 66150
// frames.
int64_t FramesAt(const TimeArgument& time, int32_t sampleRate)
{
    if (time.InFrames) return ParseWholeNumber(time.Text).value_or(0);
    return SecondsToFrames(ParseSecondsText(time.Text).value_or(0), sampleRate);
}

}  // namespace ms::cli
