#include "core/cue_render.h"

#include <algorithm>

#include "core/template_text.h"
#include "core/text_util.h"

namespace ms {
namespace {

CueTotals CountCues(std::span<const CUEARRAY> cues)
{
    CueTotals totals;
    totals.Cues = static_cast<int32_t>(cues.size());
    for (const CUEARRAY& cue : cues) {
        if (cue.IsRange()) {
            ++totals.Ranges;
            totals.RangeFrames += cue.Length;
        } else {
            ++totals.Points;
        }
    }
    return totals;
}

// Roughly what the text will take, so it is not copied while it grows: each
// entry is about as long as its template plus the label and note it shows.
size_t EstimatedTextSize(std::span<const CUEARRAY> cues, const DISPLAYFORMAT& format)
{
    size_t size = format.FormatHeader.size() + format.FormatSummary.size() + 256;
    for (const CUEARRAY& cue : cues)
        size += (cue.IsRange() ? format.FormatRanges.size() : format.FormatPoints.size()) + cue.Label.size() +
                cue.Note.size() + 8;
    return size;
}

int64_t TemplateLines(const std::string& text)
{
    return CountOccurrences("%nl", text) + 1;
}

}  // namespace

CueListRendering RenderCueList(std::span<const CUEARRAY> cues, const RenderContext& context)
{
    CueListRendering rendering;
    // The totals come first so that the header can be written in its place
    // at the front instead of being inserted before a long text.
    rendering.Totals = CountCues(cues);
    rendering.CueCountText = StrPrintf("%d Cues loaded", rendering.Totals.Cues);
    const CueFormatter formatter(context);
    rendering.Context = formatter.context();
    if (cues.empty()) return rendering;

    std::string& text = rendering.Text;
    const DISPLAYFORMAT& format = context.Format;
    text.reserve(EstimatedTextSize(cues, format));
    if (format.FormatHeaderEnabled) text.append(formatter.SummaryEntry(format.FormatHeader, rendering.Totals)) += '\n';
    for (size_t i = 0; i < cues.size(); ++i)
        text.append(formatter.CueEntry(cues[i], static_cast<int32_t>(i + 1))) += '\n';
    if (format.FormatSummaryEnabled)
        text.append(formatter.SummaryEntry(format.FormatSummary, rendering.Totals)) += '\n';
    rendering.LineCount = std::count(text.begin(), text.end(), '\n');
    return rendering;
}

CueTableRow FormatTableRow(std::span<const CUEARRAY> cues, int32_t index, const RenderContext& context)
{
    if (index < 0 || static_cast<size_t>(index) >= cues.size()) return CueTableRow{};
    return CueFormatter(context).TableRow(cues[static_cast<size_t>(index)], index);
}

int32_t CueIndexAtTextLine(std::span<const CUEARRAY> cues, const DISPLAYFORMAT& format, int64_t viewLineCount,
                           int64_t caretLine)
{
    if (cues.empty()) return -1;
    const int64_t rangeLines = TemplateLines(format.FormatRanges);
    const int64_t pointLines = TemplateLines(format.FormatPoints);
    int64_t line = format.FormatHeaderEnabled ? TemplateLines(format.FormatHeader) : 0;
    for (size_t i = 0; i < cues.size() && line < viewLineCount; ++i) {
        const int64_t next = line + (cues[i].IsRange() ? rangeLines : pointLines);
        if (caretLine >= line && caretLine < next) return static_cast<int32_t>(i);
        line = next;
    }
    return -1;
}

int32_t CueIndexAtTextLine(std::span<const CUEARRAY> cues, const CueListRendering& rendering, int64_t caretLine)
{
    return CueIndexAtTextLine(cues, rendering.Context.Format, rendering.LineCount, caretLine);
}

}  // namespace ms
