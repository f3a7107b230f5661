#include "core/cue_render.h"

#include <algorithm>
#include <cstring>
#include <future>
#include <thread>
#include <vector>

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

// Roughly what the text will take, a little more rather than less, so that
// it is not copied while it grows: each entry is about as long as its
// template plus the label and note it shows, times a little longer than
// their placeholders. Room reserved but not written costs no memory.
size_t EstimatedTextSize(std::span<const CUEARRAY> cues, const DISPLAYFORMAT& format)
{
    size_t size = format.FormatHeader.size() + format.FormatSummary.size() + 256;
    for (const CUEARRAY& cue : cues)
        size += (cue.IsRange() ? format.FormatRanges.size() : format.FormatPoints.size()) + cue.Label.size() +
                cue.Note.size() + 24;
    return size;
}

// Appends the entries of cues [first, last), numbered from first + 1.
void AppendEntries(std::string& text, std::span<const CUEARRAY> cues, const CueFormatter& formatter, size_t first,
                   size_t last)
{
    for (size_t i = first; i < last; ++i) {
        formatter.AppendCueEntry(text, cues[i], static_cast<int32_t>(i + 1));
        text += '\n';
    }
}

std::string RenderEntries(std::span<const CUEARRAY> cues, const CueFormatter& formatter, size_t first, size_t last)
{
    std::string text;
    text.reserve(EstimatedTextSize(cues.subspan(first, last - first), formatter.context().Format));
    AppendEntries(text, cues, formatter, first, last);
    return text;
}

// Below this many cues a second thread costs more than it saves.
constexpr size_t kCuesPerThread = 50'000;

// Entries are independent of each other, so a long list is cut into one
// slice per core, rendered side by side (the formatter is only read). The
// first slice goes straight into the text, the others are appended in order.
void AppendAllEntries(std::string& text, std::span<const CUEARRAY> cues, const CueFormatter& formatter)
{
    const size_t cores = std::max(1U, std::thread::hardware_concurrency());
    const size_t slices = std::clamp<size_t>(cues.size() / kCuesPerThread, 1, cores);
    const size_t sliceSize = (cues.size() + slices - 1) / slices;
    std::vector<std::future<std::string>> later;
    for (size_t first = sliceSize; first < cues.size(); first += sliceSize)
        later.push_back(std::async(std::launch::async, RenderEntries, cues, std::cref(formatter), first,
                                   std::min(first + sliceSize, cues.size())));
    AppendEntries(text, cues, formatter, 0, std::min(sliceSize, cues.size()));
    for (std::future<std::string>& slice : later) text += slice.get();
}

// memchr skips a whole vector of bytes at a time; counting byte by byte
// costs as much as a tenth of the rendering of a long list.
int64_t CountLineFeeds(std::string_view text)
{
    int64_t count = 0;
    const char* const end = text.data() + text.size();
    for (const char* at = text.data(); const void* found = std::memchr(at, '\n', static_cast<size_t>(end - at));
         ++count)
        at = static_cast<const char*>(found) + 1;
    return count;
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

    const DISPLAYFORMAT& format = context.Format;
    std::string& text = rendering.Text;
    text.reserve(EstimatedTextSize(cues, format));
    if (format.FormatHeaderEnabled) text.append(formatter.SummaryEntry(format.FormatHeader, rendering.Totals)) += '\n';
    AppendAllEntries(text, cues, formatter);
    if (format.FormatSummaryEnabled)
        text.append(formatter.SummaryEntry(format.FormatSummary, rendering.Totals)) += '\n';
    rendering.LineCount = CountLineFeeds(text);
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
