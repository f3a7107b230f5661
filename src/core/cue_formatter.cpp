#include "core/cue_formatter.h"

#include <string_view>
#include <utility>

#include "core/template_text.h"
#include "core/text_util.h"

namespace ms {

std::string CueTypeText(const std::string& typeCode)
{
    std::string name = TypeCodeToName(typeCode);
    return name.empty() ? "unknown: " + typeCode : name;
}

CueFormatter::CueFormatter(RenderContext context)
    : context_(std::move(context)), time_(TimeFormat::From(context_.Format))
{
}

std::string CueFormatter::Time(int64_t frames) const
{
    return FormatCueTime(FramesToSeconds(frames, context_.ListSampleRate), time_, context_.SampleRateR);
}

std::string CueFormatter::CueEntry(const CUEARRAY& cue, int32_t number) const
{
    const DISPLAYFORMAT& format = context_.Format;
    const bool range = cue.IsRange();
    // A point ends where it begins; its length shows as zero even when the
    // stored length is negative.
    const int64_t length = range ? cue.Length : 0;
    std::string text = range ? format.FormatRanges : format.FormatPoints;
    ReplacePlaceholder(text, "%cue", [&] { return std::to_string(number); });
    ReplacePlaceholder(text, "%begin", [&] { return Time(cue.Begin); });
    ReplacePlaceholder(text, "%end", [&] { return Time(int64_t{cue.Begin} + length); });
    ReplacePlaceholder(text, "%length", [&] { return Time(length); });
    ReplacePlaceholder(text, "%label", [&]() -> std::string_view { return cue.Label; });
    ReplacePlaceholder(text, "%note", [&]() -> std::string_view { return cue.Note; });
    ReplacePlaceholder(text, "%type", [&] { return CueTypeText(cue.Type); });
    ReplacePlaceholder(text, "%sep", [&]() -> std::string_view {
        return cue.Note.empty() ? std::string_view() : std::string_view(format.FormatSeparator);
    });
    ReplacePlaceholder(text, "%nl", [] { return std::string_view("\n"); });
    ReplacePlaceholder(text, "%tab", [] { return std::string_view("\t"); });
    return text;
}

std::string CueFormatter::SummaryEntry(const std::string& summaryTemplate, const CueTotals& totals) const
{
    std::string text = summaryTemplate;
    ReplacePlaceholder(text, "%cues", [&] { return std::to_string(totals.Cues); });
    ReplacePlaceholder(text, "%ranges", [&] { return std::to_string(totals.Ranges); });
    ReplacePlaceholder(text, "%points", [&] { return std::to_string(totals.Points); });
    ReplacePlaceholder(text, "%time", [&] { return Time(totals.RangeFrames); });
    ReplacePlaceholder(text, "%file", [&] { return FileNameOnly(context_.CueSheetAudioFile); });
    ReplacePlaceholder(text, "%perf", [&]() -> std::string_view { return context_.CdPerformer; });
    ReplacePlaceholder(text, "%title", [&]() -> std::string_view { return context_.CdTitle; });
    ReplacePlaceholder(text, "%nl", [] { return std::string_view("\n"); });
    ReplacePlaceholder(text, "%tab", [] { return std::string_view("\t"); });
    return text;
}

CueTableRow CueFormatter::TableRow(const CUEARRAY& cue, int32_t index) const
{
    CueTableRow row;
    row[0] = std::to_string(int64_t{index} + 1);
    row[1] = CueTypeText(cue.Type);
    row[2] = Time(cue.Begin);
    if (cue.IsRange()) {
        row[3] = Time(int64_t{cue.Begin} + cue.Length);
        row[4] = Time(cue.Length);
    }
    row[5] = cue.Label;
    row[6] = cue.Note;
    return row;
}

}  // namespace ms
