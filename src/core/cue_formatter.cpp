/*
 * Turns cues and list totals into the text a person sees, through templates whose placeholders are
 * filled in on request. The constructor prepares the time format and both entry templates once
 * from the context; after that the const methods only read them, so one formatter can serve a
 * whole list. A cue's IsRange() picks its template, and CueValue supplies the text for each
 * placeholder, both when an entry is composed and when its line feeds are merely counted, so the
 * two agree. Header and footer entries have their own placeholder set, and table rows bypass
 * templates altogether.
 */
#include "core/cue_formatter.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "core/template_text.h"
#include "core/text_decoding.h"
#include "core/text_util.h"

namespace ms {

std::string CueTypeText(std::string_view typeCode, uint16_t codePage)
{
    // The code page matters only for a code without a name, whose raw bytes are then decoded.
    std::string name = TypeCodeToName(typeCode);
    return name.empty() ? "unknown: " + DecodeCueText(typeCode, codePage) : name;
}

namespace {

// The order is the order of the replacement steps.
enum CuePlaceholder : size_t { kCue, kBegin, kEnd, kLength, kLabel, kNote, kType, kSep, kCueNl, kCueTab, kCueCount };
// Indexed by CuePlaceholder, so both lists must change together: a text missing here still
// compiles and leaves an empty last element.
constexpr std::array<std::string_view, kCueCount> kCuePlaceholders{
    "%cue", "%begin", "%end", "%length", "%label", "%note", "%type", "%sep", "%nl", "%tab"};

enum SummaryPlaceholder : size_t { kCues, kRanges, kPoints, kTime, kFile, kPerf, kTitle, kSumNl, kSumTab, kSumCount };
constexpr std::array<std::string_view, kSumCount> kSummaryPlaceholders{
    "%cues", "%ranges", "%points", "%time", "%file", "%perf", "%title", "%nl", "%tab"};

}  // namespace

// Members are initialized in the order the class declares them. context_ must stay first, because
// the others read it after the parameter has been moved from.
CueFormatter::CueFormatter(RenderContext context)
    : context_(std::move(context)),
      time_(TimeFormat::From(context_.Format)),
      points_(context_.Format.FormatPoints, kCuePlaceholders),
      ranges_(context_.Format.FormatRanges, kCuePlaceholders)
{
    // Only the literal pieces of the time format can bring in a "%" or a line feed. A single one
    // makes EntryLineFeeds expand entries in full.
    for (const TimeFormat::Piece& piece : time_.Pieces)
        if (piece.unit == TimeFormat::Unit::Text && piece.text.find_first_of("%\n") != std::string::npos)
            plainTimes_ = false;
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

// The result may point into `scratch`, the cue, the context or a literal, so it must not outlive
// any of them.
std::string_view CueFormatter::CueValue(size_t placeholder, const CUEARRAY& cue, int32_t number,
                                       std::string& scratch) const
{
    // A point ends where it begins; its length shows as zero even when the
    // stored length is negative.
    const int64_t length = cue.IsRange() ? cue.Length : 0;
    switch (placeholder) {
    case kCue: scratch = std::to_string(number); break;
    case kBegin: scratch = Time(cue.Begin); break;
    // Widened before adding: begin 2,000,000,000 plus length 1,000,000,000 does not fit in 32
    // bits.
    case kEnd: scratch = Time(int64_t{cue.Begin} + length); break;
    case kLength: scratch = Time(length); break;
    case kLabel: return DisplayText(cue.Label, LabelCodePage(cue, context_.CodePage), scratch);
    case kNote: return DisplayText(cue.Note, NoteCodePage(cue, context_.CodePage), scratch);
    case kType: scratch = CueTypeText(cue.Type, context_.CodePage); break;
    // The separator appears only in front of a note, so "%label%sep%note" leaves nothing dangling
    // when the note is empty.
    case kSep: return cue.Note.empty() ? std::string_view() : std::string_view(context_.Format.FormatSeparator);
    case kCueNl: return "\n";
    default: return "\t";
    }
    return scratch;
}

void CueFormatter::AppendCueEntry(std::string& out, const CUEARRAY& cue, int32_t number) const
{
    // One string per placeholder, so that composing one value cannot overwrite the text another
    // view still points to.
    std::array<std::string, kCueCount> made;
    AppendExpanded(out, cue.IsRange() ? ranges_ : points_,
                   [&](size_t placeholder) { return CueValue(placeholder, cue, number, made[placeholder]); });
}

int64_t CueFormatter::EntryLineFeeds(const CUEARRAY& cue) const
{
    const PlaceholderTemplate& entry = cue.IsRange() ? ranges_ : points_;
    // Any number serves here, as digits add no line feed.
    if (!entry.SinglePass() || !plainTimes_) return CountLineFeeds(CueEntry(cue, 1));
    // Times and the number hold neither a line feed nor a "%"; any other value with a "%" sends the
    // expansion through the steps, where it may meet a later placeholder.
    std::array<std::string, kCueCount> made;
    // The number and the times stay empty views and so count as zero line feeds.
    std::array<std::string_view, kCueCount> values{};
    values[kCueNl] = "\n";
    for (const size_t i : {kLabel, kNote, kType, kSep}) {
        if (!entry.Uses(i)) continue;
        values[i] = CueValue(i, cue, 1, made[i]);
        if (values[i].find('%') != std::string_view::npos) return CountLineFeeds(CueEntry(cue, 1));
    }
    int64_t feeds = 0;
    for (const PlaceholderTemplate::Piece& piece : entry.pieces()) {
        // A negative placeholder marks literal template text. For "%label%nl%note" with one line
        // feed in the note, the sum is 0 + 1 + 1 = 2.
        const std::string_view text = piece.placeholder < 0
                                          ? std::string_view(entry.text()).substr(piece.begin, piece.size)
                                          : values[static_cast<size_t>(piece.placeholder)];
        feeds += std::count(text.begin(), text.end(), '\n');
    }
    return feeds;
}

bool CueFormatter::NumbersCues() const
{
    // Only the first replacement step inserts numbers, and it works on the
    // template alone.
    const std::string_view number = kCuePlaceholders[kCue];
    // Either template is enough, even if the list holds no cue of that kind.
    return FindIgnoreCase(points_.text(), number) != std::string_view::npos ||
           FindIgnoreCase(ranges_.text(), number) != std::string_view::npos;
}

std::string CueFormatter::SummaryEntry(const std::string& summaryTemplate, const CueTotals& totals) const
{
    std::array<std::string, kSumCount> made;
    std::string text;
    // The lambda's declared return type is needed: its branches yield strings and literals, which
    // share no deduced type.
    AppendExpanded(text, PlaceholderTemplate(summaryTemplate, kSummaryPlaceholders),
                   [&](size_t placeholder) -> std::string_view {
                       std::string& value = made[placeholder];
                       switch (placeholder) {
                       case kCues: value = std::to_string(totals.Cues); break;
                       case kRanges: value = std::to_string(totals.Ranges); break;
                       case kPoints: value = std::to_string(totals.Points); break;
                       // Points add nothing to this time, as the total sums range lengths only.
                       case kTime: value = Time(totals.RangeFrames); break;
                       case kFile: value = FileNameOnly(context_.CueSheetAudioFile); break;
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
    // Widened first, since adding 1 to the largest 32-bit index would overflow.
    Cell(row, CueColumn::Number) = std::to_string(int64_t{index} + 1);
    Cell(row, CueColumn::Type) = CueTypeText(cue.Type, context_.CodePage);
    Cell(row, CueColumn::Begin) = Time(cue.Begin);
    if (cue.IsRange()) {
        Cell(row, CueColumn::End) = Time(int64_t{cue.Begin} + cue.Length);
        Cell(row, CueColumn::Length) = Time(cue.Length);
    }
    Cell(row, CueColumn::Label) = DecodeCueText(cue.Label, LabelCodePage(cue, context_.CodePage));
    Cell(row, CueColumn::Note) = DecodeCueText(cue.Note, NoteCodePage(cue, context_.CodePage));
    return row;
}

}  // namespace ms
