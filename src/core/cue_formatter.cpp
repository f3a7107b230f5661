/*
 * Turns a cue or the list's totals into display text. Templates are expanded by AppendExpanded,
 * which asks a lambda for the text of a placeholder by its index, while a table row fills its
 * cells directly through the same time and type helpers. Both paths read the context stored at
 * construction, and the methods are const, so one formatter can serve a whole list.
 */
#include "core/cue_formatter.h"

#include <array>
#include <string_view>
#include <utility>

#include "core/template_text.h"
#include "core/text_decoding.h"
#include "core/text_util.h"

namespace ms {

std::string CueTypeText(const std::string& typeCode, uint16_t codePage)
{
    std::string name = TypeCodeToName(typeCode);
    return name.empty() ? "unknown: " + DecodeCueText(typeCode, codePage) : name;
}

namespace {

// The order is the order of the replacement steps.
enum CuePlaceholder : size_t { kCue, kBegin, kEnd, kLength, kLabel, kNote, kType, kSep, kCueNl, kCueTab, kCueCount };
// Entries must stand in the enum's order, because the enum value is the index that the lambda in
// AppendCueEntry switches on: kCue is 0 and so is the place of "%cue".
constexpr std::array<std::string_view, kCueCount> kCuePlaceholders{
    "%cue", "%begin", "%end", "%length", "%label", "%note", "%type", "%sep", "%nl", "%tab"};

enum SummaryPlaceholder : size_t { kCues, kRanges, kPoints, kTime, kFile, kPerf, kTitle, kSumNl, kSumTab, kSumCount };
constexpr std::array<std::string_view, kSumCount> kSummaryPlaceholders{
    "%cues", "%ranges", "%points", "%time", "%file", "%perf", "%title", "%nl", "%tab"};

}  // namespace

// The later members are built from context_ and not from the parameter, which has been moved from
// by then; this relies on context_ being declared first in the class.
CueFormatter::CueFormatter(RenderContext context)
    : context_(std::move(context)),
      time_(TimeFormat::From(context_.Format)),
      points_(context_.Format.FormatPoints, kCuePlaceholders),
      ranges_(context_.Format.FormatRanges, kCuePlaceholders)
{
}

std::string CueFormatter::Time(int64_t frames) const
{
    return FormatCueTime(FramesToSeconds(frames, context_.ListSampleRate), time_, context_.SampleRateR);
}

std::string CueFormatter::CueEntry(const CUEARRAY& cue, int32_t number) const
{
    std::string text;
    AppendCueEntry(text, cue, number);
    return text;
}

void CueFormatter::AppendCueEntry(std::string& out, const CUEARRAY& cue, int32_t number) const
{
    const bool range = cue.IsRange();
    // A point ends where it begins; its length shows as zero even when the
    // stored length is negative.
    const int64_t length = range ? cue.Length : 0;
    // One string per placeholder keeps the returned views valid after the lambda ends, and making
    // one value cannot overwrite another's.
    std::array<std::string, kCueCount> made;
    AppendExpanded(out, range ? ranges_ : points_, [&](size_t placeholder) -> std::string_view {
        std::string& value = made[placeholder];
        switch (placeholder) {
        case kCue: value = std::to_string(number); break;
        case kBegin: value = Time(cue.Begin); break;
        // Added in 64 bits, since begin plus length can pass the 32-bit limit, as 2,000,000,000 +
        // 500,000,000 frames does.
        case kEnd: value = Time(int64_t{cue.Begin} + length); break;
        case kLength: value = Time(length); break;
        case kLabel: return DisplayText(cue.Label, LabelCodePage(cue, context_.CodePage), value);
        case kNote: return DisplayText(cue.Note, NoteCodePage(cue, context_.CodePage), value);
        case kType: value = CueTypeText(cue.Type, context_.CodePage); break;
        // The separator is dropped with an empty note, so that it does not stand there with
        // nothing to separate.
        case kSep: return cue.Note.empty() ? std::string_view() : std::string_view(context_.Format.FormatSeparator);
        case kCueNl: return "\n";
        default: return "\t";
        }
        return value;
    });
}

std::string CueFormatter::SummaryEntry(const std::string& summaryTemplate, const CueTotals& totals) const
{
    std::array<std::string, kSumCount> made;
    std::string text;
    // Built on each call because the caller picks the template, unlike the point and range
    // templates kept since construction.
    AppendExpanded(text, PlaceholderTemplate(summaryTemplate, kSummaryPlaceholders),
                   [&](size_t placeholder) -> std::string_view {
                       std::string& value = made[placeholder];
                       switch (placeholder) {
                       case kCues: value = std::to_string(totals.Cues); break;
                       case kRanges: value = std::to_string(totals.Ranges); break;
                       case kPoints: value = std::to_string(totals.Points); break;
                       case kTime: value = Time(totals.RangeFrames); break;
                       case kFile: value = FileNameOnly(context_.CueSheetAudioFile); break;
                       // This view and the title's point into context_, which outlives the
                       // expansion, so no copy is made.
                       case kPerf: return context_.CdPerformer;
                       case kTitle: return context_.CdTitle;
                       case kSumNl: return "\n";
                       default: return "\t";
                       }
                       return value;
                   });
    return text;
}

CueTableRow CueFormatter::TableRow(const CUEARRAY& cue, int32_t index) const
{
    CueTableRow row;
    // Widened before adding, so that the largest 32-bit index does not overflow.
    Cell(row, CueColumn::Number) = std::to_string(int64_t{index} + 1);
    Cell(row, CueColumn::Type) = CueTypeText(cue.Type, context_.CodePage);
    Cell(row, CueColumn::Begin) = Time(cue.Begin);
    // The text entry shows a point's end as its begin and its length as zero; here both cells keep
    // the empty strings they start with.
    if (cue.IsRange()) {
        Cell(row, CueColumn::End) = Time(int64_t{cue.Begin} + cue.Length);
        Cell(row, CueColumn::Length) = Time(cue.Length);
    }
    Cell(row, CueColumn::Label) = DecodeCueText(cue.Label, LabelCodePage(cue, context_.CodePage));
    Cell(row, CueColumn::Note) = DecodeCueText(cue.Note, NoteCodePage(cue, context_.CodePage));
    return row;
}

}  // namespace ms
