#pragma once
// The cue list as text and as a table. The text view needs the whole text,
// so it is collected in one pass into one string (after an edit of a few
// cues cue_render_update.h renders only those); table rows are formatted on
// demand, because a list may hold a million cues and a view only ever shows
// a screenful of them.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/cue.h"
#include "core/cue_formatter.h"

namespace ms {

struct CueListRendering {
    RenderContext Context;
    CueTotals Totals;
    // The whole content of the text view: the header, one entry per cue and
    // the footer, each ending with a line feed. Empty for an empty list.
    std::string Text;
    // Lines of Text; the line feed that ends the last entry opens no line.
    int64_t LineCount = 0;
    // Where the entry of cue i starts in Text, and on which line; one more
    // place where the footer starts. Empty for an empty list. An edit finds
    // what it replaces by these, without reading the text.
    std::vector<size_t> EntryStarts;
    std::vector<int64_t> EntryLines;
    // The first panel of the status line, "%d Cues loaded".
    std::string CueCountText;
};

CueListRendering RenderCueList(std::span<const CUEARRAY> cues, const RenderContext& context);

CueTotals CountCues(std::span<const CUEARRAY> cues);

// `prefix` followed by the entries of cues [first, last), numbered from
// first + 1, each with its line feed. Starts[k] is where the entry of cue
// first + k starts in Text and Lines[k] the line it starts on; one place
// more for the end of the run.
struct EntryRun {
    std::string Text;
    std::vector<size_t> Starts;
    std::vector<int64_t> Lines;
};
EntryRun RenderEntryRun(std::string prefix, std::span<const CUEARRAY> cues, const CueFormatter& formatter,
                        size_t first, size_t last);
// The header and the footer entries with their line ends; empty when they
// are switched off.
std::string RenderedHeader(const CueFormatter& formatter, const CueTotals& totals);
std::string RenderedFooter(const CueFormatter& formatter, const CueTotals& totals);

// The table row of the cue at 0-based `index`. An empty list still shows one
// row, all of whose cells are empty; any index outside the list gives that.
CueTableRow FormatTableRow(std::span<const CUEARRAY> cues, int32_t index, const RenderContext& context);

// The 0-based index of the cue shown on the 0-based `caretLine` of a text
// view of `viewLineCount` lines, or -1. It assumes every cue takes exactly
// the lines its template makes with "%nl"; line feeds that labels, notes or
// the separator bring in are not counted.
int32_t CueIndexAtTextLine(std::span<const CUEARRAY> cues, const DISPLAYFORMAT& format, int64_t viewLineCount,
                           int64_t caretLine);
int32_t CueIndexAtTextLine(std::span<const CUEARRAY> cues, const CueListRendering& rendering, int64_t caretLine);

}  // namespace ms
