#pragma once
// The cue list as text and as a table. The whole text is collected in one
// pass into one string, for whoever needs all of it at once (the command
// line tool, a copy, a file, a printer); the text view renders its lines as
// it shows them (cue_text_lines.h), and table rows are formatted on demand,
// because a list may hold a million cues and a view only ever shows a
// screenful of them.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/cue.h"
#include "core/cue_sequence.h"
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

CueListRendering RenderCueList(CueSequence cues, const RenderContext& context);

CueTotals CountCues(CueSequence cues);
// Counts `cue` into `totals` (`sign` 1) or out of them (-1), as CountCues
// counts each cue.
void CountCue(CueTotals& totals, const CUEARRAY& cue, int sign = 1);
// "%d Cues loaded", the first panel of the status line.
std::string CueCountText(const CueTotals& totals);

// The header and the footer entries with their line ends; empty when they
// are switched off.
std::string RenderedHeader(const CueFormatter& formatter, const CueTotals& totals);
std::string RenderedFooter(const CueFormatter& formatter, const CueTotals& totals);

// The table row of the cue at 0-based `index`. An empty list still shows one
// row, all of whose cells are empty; any index outside the list gives that.
CueTableRow FormatTableRow(CueSequence cues, int32_t index, const RenderContext& context);

}  // namespace ms
