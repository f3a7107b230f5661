#include "cli/time_argument.h"

#include <charconv>

#include "app/cue_generation.h"
#include "files/seconds_text.h"
#include "files/text_lines.h"

namespace ms::cli {
namespace {

bool EndsWith(std::string_view text, std::string_view suffix)
{
    return text.size() > suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

}  // namespace

std::optional<TimeArgument> ParseTimeArgument(std::string_view text)
{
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
    if (!ParseWholeNumber(text)) return std::nullopt;
    return TimeArgument{true, std::string(text)};
}

OffsetValues AsOffsetValues(const TimeArgument& time)
{
    return {time.Text, time.InFrames ? OffsetUnit::Samples : OffsetUnit::Seconds};
}

std::string SecondsTextOfFrames(int64_t frames, int32_t sampleRate)
{
    if (frames == 0 || sampleRate <= 0) return "0";
    const long double seconds = (static_cast<long double>(frames) + 0.5L) / sampleRate;
    char buffer[64];
    const auto printed = std::to_chars(buffer, buffer + sizeof buffer, seconds);
    return std::string(buffer, printed.ptr);
}

std::string SecondsTextAt(const TimeArgument& time, int32_t sampleRate)
{
    if (!time.InFrames) return time.Text;
    return SecondsTextOfFrames(ParseWholeNumber(time.Text).value_or(0), sampleRate);
}

int64_t FramesAt(const TimeArgument& time, int32_t sampleRate)
{
    if (time.InFrames) return ParseWholeNumber(time.Text).value_or(0);
    return SecondsToFrames(ParseSecondsText(time.Text).value_or(0), sampleRate);
}

}  // namespace ms::cli
