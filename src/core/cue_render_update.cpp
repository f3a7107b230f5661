#include "core/cue_render_update.h"

#include <string_view>
#include <utility>

#include "core/text_util.h"

namespace ms {

void RenderedCueEdits::Cover(int32_t index, int32_t after)
{
    if (!any_) {
        any_ = true;
        first_ = previousEnd_ = end_ = index;
    }
    // The places before the stretch hold the cues they held before, so
    // reaching down to `index` takes in the same cues on both sides.
    if (index < first_) first_ = index;
    // Behind the stretch, place p holds the cue that was at p minus the net
    // growth; reaching further takes in as many cues on both sides.
    const int32_t reach = index + after;
    if (reach > end_) {
        previousEnd_ += reach - end_;
        end_ = reach;
    }
}

void RenderedCueEdits::Inserted(int32_t index)
{
    Cover(index, 0);
    ++end_;
}

void RenderedCueEdits::Removed(int32_t index)
{
    Cover(index, 1);
    --end_;
}

void RenderedCueEdits::Changed(int32_t index)
{
    Cover(index, 1);
}

namespace {

size_t PreviousCueCount(const CueListRendering& rendering)
{
    return rendering.EntryStarts.empty() ? 0 : rendering.EntryStarts.size() - 1;
}

// The stretch of entries to render again: [first, previousEnd) of the
// previous text gives way to [first, end) of the new list.
struct EntryStretch {
    size_t first = 0;
    size_t previousEnd = 0;
    size_t end = 0;
};

EntryStretch StretchToRender(const RenderedCueEdits& edits, const CueFormatter& formatter, size_t previousCount,
                             size_t count)
{
    if (edits.Empty()) return {};
    EntryStretch stretch{static_cast<size_t>(edits.First()), static_cast<size_t>(edits.PreviousEnd()),
                         static_cast<size_t>(edits.End())};
    // Every cue behind an insertion or removal has a new number.
    if (previousCount != count && formatter.NumbersCues()) {
        stretch.previousEnd = previousCount;
        stretch.end = count;
    }
    return stretch;
}

// Starts and lines of the entries behind the stretch: those of the
// previous rendering, moved by what the text before them grew or shrank.
void AppendMovedTail(CueListRendering& rendering, const CueListRendering& previous, size_t previousEnd)
{
    const size_t previousCount = PreviousCueCount(previous);
    const size_t newStart = rendering.EntryStarts.back();
    const int64_t newLine = rendering.EntryLines.back();
    const size_t oldStart = previous.EntryStarts[previousEnd];
    const int64_t oldLine = previous.EntryLines[previousEnd];
    rendering.EntryStarts.reserve(rendering.EntryStarts.size() + previousCount - previousEnd);
    rendering.EntryLines.reserve(rendering.EntryLines.size() + previousCount - previousEnd);
    for (size_t i = previousEnd + 1; i <= previousCount; ++i) {
        rendering.EntryStarts.push_back(previous.EntryStarts[i] - oldStart + newStart);
        rendering.EntryLines.push_back(previous.EntryLines[i] - oldLine + newLine);
    }
    rendering.Text.append(previous.Text, oldStart, previous.EntryStarts[previousCount] - oldStart);
}

// The entries before the stretch, moved by the change of the header.
EntryRun UnchangedHead(std::string header, const CueListRendering& previous, size_t first)
{
    const size_t oldStart = previous.EntryStarts[0];
    const int64_t oldLine = previous.EntryLines[0];
    EntryRun head;
    head.Text = std::move(header);
    const size_t newStart = head.Text.size();
    const int64_t newLine = CountLineFeeds(head.Text);
    head.Text.reserve(previous.Text.size() + 256);
    head.Text.append(previous.Text, oldStart, previous.EntryStarts[first] - oldStart);
    head.Starts.reserve(PreviousCueCount(previous) + 1);
    head.Lines.reserve(PreviousCueCount(previous) + 1);
    for (size_t i = 0; i <= first; ++i) {
        head.Starts.push_back(previous.EntryStarts[i] - oldStart + newStart);
        head.Lines.push_back(previous.EntryLines[i] - oldLine + newLine);
    }
    return head;
}

}  // namespace

bool CanUpdateRendering(const CueListRendering& previous, std::span<const CUEARRAY> cues,
                        const RenderContext& context, const RenderedCueEdits& edits)
{
    const size_t previousCount = PreviousCueCount(previous);
    if (edits.Whole() || previousCount == 0 || cues.empty() || !(previous.Context == context)) return false;
    if (edits.Empty()) return previousCount == cues.size();
    return edits.First() >= 0 && edits.First() <= edits.PreviousEnd() && edits.First() <= edits.End() &&
           static_cast<size_t>(edits.PreviousEnd()) <= previousCount && static_cast<size_t>(edits.End()) <= cues.size() &&
           previousCount - static_cast<size_t>(edits.PreviousEnd()) == cues.size() - static_cast<size_t>(edits.End());
}

UpdatedRendering UpdateRendering(const CueListRendering& previous, std::span<const CUEARRAY> cues,
                                 const RenderedCueEdits& edits)
{
    const CueFormatter formatter(previous.Context);
    const size_t previousCount = PreviousCueCount(previous);
    const EntryStretch stretch = StretchToRender(edits, formatter, previousCount, cues.size());

    UpdatedRendering updated;
    CueListRendering& rendering = updated.Rendering;
    rendering.Context = previous.Context;
    rendering.Totals = CountCues(cues);
    rendering.CueCountText = StrPrintf("%d Cues loaded", rendering.Totals.Cues);
    std::string header = RenderedHeader(formatter, rendering.Totals);
    const std::string footer = RenderedFooter(formatter, rendering.Totals);
    const bool headerChanged = header != std::string_view(previous.Text).substr(0, previous.EntryStarts[0]);
    const bool footerChanged = footer != std::string_view(previous.Text).substr(previous.EntryStarts[previousCount]);

    EntryRun head = UnchangedHead(std::move(header), previous, stretch.first);
    const size_t stretchStart = head.Text.size();
    EntryRun run = RenderEntryRun(std::move(head.Text), cues, formatter, stretch.first, stretch.end);
    head.Starts.pop_back();
    head.Lines.pop_back();
    head.Starts.insert(head.Starts.end(), run.Starts.begin(), run.Starts.end());
    head.Lines.insert(head.Lines.end(), run.Lines.begin(), run.Lines.end());
    rendering.Text = std::move(run.Text);
    rendering.EntryStarts = std::move(head.Starts);
    rendering.EntryLines = std::move(head.Lines);
    std::string renderedStretch = rendering.Text.substr(stretchStart);
    AppendMovedTail(rendering, previous, stretch.previousEnd);
    rendering.Text += footer;
    rendering.LineCount = rendering.EntryLines.back() + CountLineFeeds(footer);

    // From the end of the text to its start.
    std::vector<TextReplacement>& replacements = updated.Replacements;
    const int64_t footerLine = previous.EntryLines[previousCount];
    if (footerChanged) replacements.push_back({footerLine, previous.LineCount - footerLine, footer});
    if (stretch.first < stretch.previousEnd || stretch.first < stretch.end) {
        const int64_t firstLine = previous.EntryLines[stretch.first];
        replacements.push_back(
            {firstLine, previous.EntryLines[stretch.previousEnd] - firstLine, std::move(renderedStretch)});
    }
    if (headerChanged)
        replacements.push_back({0, previous.EntryLines[0], rendering.Text.substr(0, rendering.EntryStarts[0])});
    return updated;
}

}  // namespace ms
