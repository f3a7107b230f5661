#pragma once
// The cue list as text and as a table, rebuilt from scratch after every
// change. The text view needs the whole text, so it is collected in one pass
// into one string; table rows are formatted on demand, because a list may
// hold a million cues and a view only ever shows a screenful of them.

#include <cstdint>
#include <span>
#include <string>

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
    // The first panel of the status line, "%d Cues loaded".
    std::string CueCountText;
};

CueListRendering RenderCueList(std::span<const CUEARRAY> cues, const RenderContext& context);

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
