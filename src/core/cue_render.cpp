#include "core/cue_render.h"

#include <algorithm>
#include <future>
#include <utility>
#include <vector>

#include "core/cue_slices.h"
#include "core/template_text.h"
#include "core/text_util.h"

namespace ms {

void CountCue(CueTotals& totals, const CUEARRAY& cue, int sign)
{
    totals.Cues += sign;
    if (cue.IsRange()) {
        totals.Ranges += sign;
        totals.RangeFrames += sign * int64_t{cue.Length};
    } else {
        totals.Points += sign;
    }
}

CueTotals CountCues(CueSequence cues)
{
    CueTotals totals;
    for (const CUEARRAY& cue : cues) CountCue(totals, cue);
    return totals;
}

std::string CueCountText(const CueTotals& totals)
{
    return StrPrintf("%d Cues loaded", totals.Cues);
}

std::string RenderedHeader(const CueFormatter& formatter, const CueTotals& totals)
{
    const DISPLAYFORMAT& format = formatter.context().Format;
    return format.FormatHeaderEnabled ? formatter.SummaryEntry(format.FormatHeader, totals) + '\n' : std::string();
}

std::string RenderedFooter(const CueFormatter& formatter, const CueTotals& totals)
{
    const DISPLAYFORMAT& format = formatter.context().Format;
    return format.FormatSummaryEnabled ? formatter.SummaryEntry(format.FormatSummary, totals) + '\n' : std::string();
}

namespace {

// `prefix` followed by the entries of cues [first, last), numbered from
// first + 1, each with its line feed, and the line feeds it holds.
struct EntryRun {
    std::string Text;
    int64_t LineFeeds = 0;
};

// Roughly what the text will take, a little more rather than less, so that
// it is not copied while it grows: each entry is about as long as its
// template plus the label and note it shows, times a little longer than
// their placeholders. Room reserved but not written costs no memory.
size_t EstimatedTextSize(CueSequence cues, size_t first, size_t last, const DISPLAYFORMAT& format)
{
    size_t size = format.FormatHeader.size() + format.FormatSummary.size() + 256;
    for (size_t i = first; i < last; ++i) {
        const CUEARRAY& cue = cues[i];
        size += (cue.IsRange() ? format.FormatRanges.size() : format.FormatPoints.size()) + cue.Label.size() +
                cue.Note.size() + 24;
    }
    return size;
}

// Appends the entries of cues [first, last), numbered from first + 1.
void AppendEntries(EntryRun& run, CueSequence cues, const CueFormatter& formatter, size_t first,
                   size_t last)
{
    const size_t begin = run.Text.size();
    for (size_t i = first; i < last; ++i) {
        formatter.AppendCueEntry(run.Text, cues[i], static_cast<int32_t>(i + 1));
        run.Text += '\n';
    }
    run.LineFeeds += CountLineFeeds(std::string_view(run.Text).substr(begin));
}

EntryRun RenderSlice(CueSequence cues, const CueFormatter& formatter, size_t first, size_t last)
{
    EntryRun slice;
    slice.Text.reserve(EstimatedTextSize(cues, first, last, formatter.context().Format));
    AppendEntries(slice, cues, formatter, first, last);
    return slice;
}

// The first slice goes straight into the text, the others are rendered
// beside it (the formatter is only read) and appended in order.
EntryRun RenderEntryRun(std::string prefix, CueSequence cues, const CueFormatter& formatter,
                        size_t first, size_t last)
{
    const std::vector<std::pair<size_t, size_t>> slices = SlicesPerCore(first, last);
    std::vector<std::future<EntryRun>> later;
    for (size_t i = 1; i < slices.size(); ++i)
        later.push_back(std::async(std::launch::async, RenderSlice, cues, std::cref(formatter), slices[i].first,
                                   slices[i].second));
    EntryRun run;
    run.Text = std::move(prefix);
    run.LineFeeds = CountLineFeeds(run.Text);
    AppendEntries(run, cues, formatter, slices[0].first, slices[0].second);
    for (std::future<EntryRun>& future : later) {
        const EntryRun slice = future.get();
        run.Text += slice.Text;
        run.LineFeeds += slice.LineFeeds;
    }
    return run;
}

}  // namespace

CueListRendering RenderCueList(CueSequence cues, const RenderContext& context)
{
    CueListRendering rendering;
    // The totals come first so that the header can be written in its place
    // at the front instead of being inserted before a long text.
    rendering.Totals = CountCues(cues);
    rendering.CueCountText = ms::CueCountText(rendering.Totals);
    const CueFormatter formatter(context);
    rendering.Context = formatter.context();
    if (cues.empty()) return rendering;

    std::string header = RenderedHeader(formatter, rendering.Totals);
    header.reserve(EstimatedTextSize(cues, 0, cues.size(), context.Format));
    EntryRun run = RenderEntryRun(std::move(header), cues, formatter, 0, cues.size());
    const std::string footer = RenderedFooter(formatter, rendering.Totals);
    rendering.Text = std::move(run.Text) + footer;
    rendering.LineCount = run.LineFeeds + CountLineFeeds(footer);
    return rendering;
}

CueTableRow FormatTableRow(CueSequence cues, int32_t index, const RenderContext& context)
{
    if (index < 0 || static_cast<size_t>(index) >= cues.size()) return CueTableRow{};
    return CueFormatter(context).TableRow(cues[static_cast<size_t>(index)], index);
}

}  // namespace ms
