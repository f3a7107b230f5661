#include "app/cue_generation.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "core/cue_label_template.h"
#include "files/seconds_text.h"
#include "files/text_lines.h"

namespace ms {
namespace {

constexpr int64_t kLargestPosition = std::numeric_limits<int32_t>::max();

std::optional<int64_t> NonNegativeFrames(const std::string& secondsText, int32_t sampleRate)
{
    const std::optional<long double> seconds = ParseSecondsText(secondsText);
    if (!seconds || *seconds < 0) return std::nullopt;
    return SecondsToFrames(*seconds, sampleRate);
}

std::optional<int32_t> ParseInt32(std::string_view text)
{
    const std::optional<int64_t> value = ParseWholeNumber(text);
    if (!value || *value < std::numeric_limits<int32_t>::min() || *value > kLargestPosition) return std::nullopt;
    return static_cast<int32_t>(*value);
}

// How many cues the dialog asks for; nothing when its field does not convert
// or the last cue lies before the first one (plus one range).
std::optional<int64_t> RequestedCount(const GenerateCuesValues& values, const CueGenerationPlan& plan,
                                      int32_t sampleRate)
{
    if (values.CountMode == CueCountMode::HowManyCues) return ParseInt32(values.HowManyCues);
    const std::optional<long double> lastSeconds = ParseSecondsText(values.LastCueAt);
    if (!lastSeconds) return std::nullopt;
    const int64_t last = SecondsToFrames(*lastSeconds, sampleRate);
    const int64_t rangeEnd = plan.Ranges ? plan.Distance : 0;
    if (last < plan.FirstCue + rangeEnd) return std::nullopt;
    return (last - plan.FirstCue - rangeEnd) / plan.Distance + 1;
}

}  // namespace

std::optional<CueGenerationPlan> PlanCueGeneration(const GenerateCuesValues& values, int32_t sampleRate)
{
    const std::optional<int64_t> distance = NonNegativeFrames(values.Distance, sampleRate);
    const std::optional<int64_t> first = NonNegativeFrames(values.FirstCue, sampleRate);
    const std::optional<int32_t> start = ParseInt32(values.StartNumber);
    if (!distance || !first || !start || *distance == 0) return std::nullopt;
    if (*distance > kLargestPosition || *first > kLargestPosition) return std::nullopt;

    CueGenerationPlan plan;
    plan.Distance = static_cast<int32_t>(*distance);
    plan.FirstCue = static_cast<int32_t>(*first);
    plan.Ranges = values.Ranges;
    plan.LabelTemplate = values.CueLabels;
    plan.StartNumber = *start;
    plan.TypeCode = TypeNameToCode(values.CueTypeName);
    const std::optional<int64_t> count = RequestedCount(values, plan, sampleRate);
    if (!count || *count == 0) return std::nullopt;
    plan.Count = *count;
    return plan;
}

int64_t CuesWithinPositions(const CueGenerationPlan& plan)
{
    const int64_t rangeEnd = plan.Ranges ? plan.Distance : 0;
    const int64_t room = kLargestPosition - plan.FirstCue - rangeEnd;
    return room < 0 ? 0 : room / plan.Distance + 1;
}

CUEARRAY GeneratedCue(const CueGenerationPlan& plan, int64_t n)
{
    CUEARRAY cue;
    cue.Begin = static_cast<int32_t>(n * plan.Distance + plan.FirstCue);
    cue.Length = plan.Ranges ? plan.Distance : 0;
    cue.Label = ExpandLabelTemplate(plan.LabelTemplate, plan.StartNumber + n);
    cue.Type = plan.TypeCode;
    return cue;
}

std::optional<CueCountSuggestion> SuggestCueCount(const std::string& distance, const std::string& firstCue, bool ranges,
                                                  int64_t audioLengthFrames, int32_t audioSampleRate,
                                                  char decimalSeparator)
{
    if (audioLengthFrames <= 0 || audioSampleRate <= 0) return std::nullopt;
    const std::optional<int64_t> d = NonNegativeFrames(distance, audioSampleRate);
    const std::optional<int64_t> f = NonNegativeFrames(firstCue, audioSampleRate);
    if (!d || !f || *d == 0) return std::nullopt;
    const int64_t rangeEnd = ranges ? *d : 0;
    if (*f > audioLengthFrames || rangeEnd > audioLengthFrames - *f) return std::nullopt;

    const int64_t lastIndex = (audioLengthFrames - *f - rangeEnd) / *d;
    const long double lastSeconds = static_cast<long double>(*f + lastIndex * *d) / audioSampleRate;
    // to_chars, unlike printf, ignores the process locale the toolkit sets.
    char buffer[64];
    const auto printed = std::to_chars(buffer, buffer + sizeof buffer, lastSeconds, std::chars_format::general, 15);
    std::string lastText(buffer, printed.ptr);
    for (char& c : lastText)
        if (c == '.') c = decimalSeparator;
    return CueCountSuggestion{std::to_string(lastIndex + 1), lastText};
}

std::optional<int64_t> OffsetInFrames(const OffsetValues& values, int32_t listSampleRate)
{
    if (values.Unit == OffsetUnit::Samples) return ParseWholeNumber(values.Offset);
    const std::optional<long double> seconds = ParseSecondsText(values.Offset);
    if (!seconds) return std::nullopt;
    if (*seconds == 0) return 0;
    return SecondsToFrames(*seconds, listSampleRate);
}

}  // namespace ms
