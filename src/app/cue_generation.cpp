/*
 * Turns the texts of the generate and offset dialogs into sample frames and cue positions.
 * PlanCueGeneration checks the fields and gathers them into a plan, CuesWithinPositions tells how
 * far that plan can be carried out, and GeneratedCue computes one cue of it at a time.
 * SuggestCueCount works beside them, from the audio file's own rate, to propose the count and last
 * time.
 */
#include "app/cue_generation.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "core/cue_label_template.h"
#include "core/text_decoding.h"
#include "core/text_util.h"
#include "files/seconds_text.h"
#include "files/text_lines.h"

namespace ms {
namespace {

constexpr int64_t kLargestPosition = std::numeric_limits<int32_t>::max();

std::optional<int64_t> NonNegativeFrames(const std::string& secondsText, int32_t sampleRate)
{
    const std::optional<long double> seconds = ParseSecondsText(secondsText);
    if (!seconds || *seconds < 0) return std::nullopt;
    // The result stays in 64 bits, so a caller that stores 32 bits has to check its size first.
    return SecondsToFrames(*seconds, sampleRate);
}

std::optional<int32_t> ParseInt32(std::string_view text)
{
    const std::optional<int64_t> value = ParseWholeNumber(text);
    // A number beyond 32 bits is refused instead of wrapped: 2147483648 gives nothing.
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
    // The first cue counts too, hence the + 1: with first 0, distance 44100 and last 441000,
    // points give 11 cues. Ranges give 10, since the last one must end by 441000.
    return (last - plan.FirstCue - rangeEnd) / plan.Distance + 1;
}

// The index of the last of the cues the count fields describe: the typed count, the typed
// last-cue time, or the cues that fill the file. `firstEnd` is where the first cue (or range)
// ends.
std::optional<int64_t> LastCueIndex(const GenerateCuesValues& values, int64_t distance, int64_t firstEnd)
{
    // A typed count wins over a typed last-cue time.
    if (values.HowManyCuesTyped) {
        const std::optional<int64_t> count = ParseWholeNumber(values.HowManyCues);
        if (!count || *count < 1) return std::nullopt;
        return *count - 1;
    }
    const std::optional<int64_t> end =
        values.LastCueAtTyped ? NonNegativeFrames(values.LastCueAt, values.AudioSampleRate) : values.AudioLengthFrames;
    // This also keeps the division below from a negative numerator, where truncation toward zero
    // would turn a small shortfall into index 0.
    if (!end || *end < firstEnd) return std::nullopt;
    return (*end - firstEnd) / distance;
}

}  // namespace

std::optional<CueGenerationPlan> PlanCueGeneration(const GenerateCuesValues& values, int32_t sampleRate)
{
    const std::optional<int64_t> distance = NonNegativeFrames(values.Distance, sampleRate);
    const std::optional<int64_t> first = NonNegativeFrames(values.FirstCue, sampleRate);
    const std::optional<int32_t> start = ParseInt32(values.StartNumber);
    // A zero distance must stop here, because RequestedCount and CuesWithinPositions divide by it.
    if (!distance || !first || !start || *distance == 0) return std::nullopt;
    if (*distance > kLargestPosition || *first > kLargestPosition) return std::nullopt;

    CueGenerationPlan plan;
    plan.Distance = static_cast<int32_t>(*distance);
    plan.FirstCue = static_cast<int32_t>(*first);
    plan.Ranges = values.Ranges;
    plan.LabelTemplate = values.CueLabels;
    plan.StartNumber = *start;
    plan.TypeCode = TypeNameToCode(values.CueTypeName);
    // RequestedCount reads FirstCue, Distance and Ranges from the plan, so they have to be set
    // before this call.
    const std::optional<int64_t> count = RequestedCount(values, plan, sampleRate);
    if (!count || *count == 0) return std::nullopt;
    plan.Count = *count;
    return plan;
}

int64_t CuesWithinPositions(const CueGenerationPlan& plan)
{
    const int64_t rangeEnd = plan.Ranges ? plan.Distance : 0;
    // The room left for the last begin. With first 0 and distance 1000000000, points fit 3 times
    // (0, 1000000000, 2000000000), but ranges only twice, as a third would end past the last
    // position.
    const int64_t room = kLargestPosition - plan.FirstCue - rangeEnd;
    return room < 0 ? 0 : room / plan.Distance + 1;
}

CUEARRAY GeneratedCue(const CueGenerationPlan& plan, int64_t n)
{
    CUEARRAY cue;
    // The product is made in 64 bits, but the begin is right only for `n` below
    // CuesWithinPositions(plan); the caller has to make sure of that.
    cue.Begin = static_cast<int32_t>(n * plan.Distance + plan.FirstCue);
    cue.Length = plan.Ranges ? plan.Distance : 0;
    cue.Label = ExpandLabelTemplate(plan.LabelTemplate, plan.StartNumber + n);
    cue.Type = plan.TypeCode;
    return cue;
}

std::optional<CueCountSuggestion> SuggestCueCount(const GenerateCuesValues& values, char decimalSeparator)
{
    const int32_t rate = values.AudioSampleRate;
    if (values.AudioLengthFrames <= 0 || rate <= 0) return std::nullopt;
    const std::optional<int64_t> d = NonNegativeFrames(values.Distance, rate);
    const std::optional<int64_t> f = NonNegativeFrames(values.FirstCue, rate);
    if (!d || !f || *d == 0) return std::nullopt;
    const int64_t rangeEnd = values.Ranges ? *d : 0;
    const std::optional<int64_t> lastIndex = LastCueIndex(values, *d, *f + rangeEnd);
    // A typed count can be huge, so the limit is divided by the distance instead of multiplying
    // first, which could overflow in the next line.
    if (!lastIndex || *lastIndex > (std::numeric_limits<int64_t>::max() - *f - rangeEnd) / *d) return std::nullopt;
    // With 441000 frames at 44100 and ranges of 2 seconds (88200) from 0, the last index is 4: the
    // count is 5 and the last range ends at 441000, shown as 10.
    const int64_t lastFrame = *f + *lastIndex * *d + rangeEnd;
    return CueCountSuggestion{std::to_string(*lastIndex + 1),
                              DecimalText(FramesToSeconds(lastFrame, rate), decimalSeparator)};
}

bool StoreTypedLabel(CUEARRAY& cue, uint16_t codePage)
{
    TypedText label = StoreTypedText(cue.Label, codePage);
    cue.Label = std::move(label.Bytes);
    cue.LabelInUtf8 = label.InUtf8;
    return label.InUtf8;
}

std::string LabelsInUtf8Note(uint16_t codePage)
{
    return " (their labels have characters that " + CodePageName(codePage) + " lacks; they are stored as UTF-8)";
}

std::optional<int64_t> OffsetInFrames(const OffsetValues& values, int32_t listSampleRate)
{
    if (values.Unit == OffsetUnit::Samples) return ParseWholeNumber(values.Offset);
    const std::optional<long double> seconds = ParseSecondsText(values.Offset);
    if (!seconds) return std::nullopt;
    // Zero seconds are zero frames at whatever rate, so no conversion is needed. Negative offsets
    // are passed on, unlike the times NonNegativeFrames reads.
    if (*seconds == 0) return 0;
    return SecondsToFrames(*seconds, listSampleRate);
}

}  // namespace ms
