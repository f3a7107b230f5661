#pragma once
// The text view's content, line by line, without the text. A million cues
// make some 50 MB of text; a view shows a screenful of it. So only where
// each entry's lines are is kept (a running sum of the entries' line
// counts), and a line is rendered when it is asked for. An edit of one cue
// counts that cue's lines again and moves the sums behind it; the numbers
// of the entries behind an insertion need nothing, since a number is
// rendered only when its line is shown.
//
// The lines are those of RenderCueList's text cut at its line feeds, so the
// line feed that ends the text opens one last, empty line; an empty list
// has one empty line.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/cue.h"
#include "core/cue_sequence.h"
#include "core/cue_formatter.h"

namespace ms {

// Lines [First, First + Removed) of the text before a change gave way to
// `Added` lines. Lines behind them moved by Added - Removed.
struct TextLineSplice {
    int64_t First = 0;
    int64_t Removed = 0;
    int64_t Added = 0;

    bool operator==(const TextLineSplice&) const = default;
};

class CueTextLines {
public:
    CueTextLines();

    // Counts the lines of every entry of `cues`, shown with `context`. The
    // list is read again whenever a line is asked for: it must outlive this
    // object or the next Reset, and every change to it must be told by one
    // of the calls below, before a line is asked for.
    void Reset(CueSequence cues, RenderContext context);
    // The list now holds a new cue at `index`.
    void Inserted(int32_t index);
    // `removed` was taken from `index`.
    void Removed(int32_t index, const CUEARRAY& removed);
    // The cue at `index` was `before`.
    void Changed(int32_t index, const CUEARRAY& before);

    const RenderContext& Context() const { return formatter_.context(); }
    const CueTotals& Totals() const { return totals_; }
    // "%d Cues loaded", the first panel of the status line.
    std::string CueCountText() const;

    int64_t LineCount() const { return headerLines_ + EntryLineCount() + footerLines_ + 1; }
    // Line `line` without its line feed; empty outside the text.
    std::string Line(int64_t line) const;
    // The whole text, as RenderCueList makes it.
    std::string WholeText() const;
    // The 0-based index of the cue whose entry holds `line`, or -1 on the
    // header, the footer or outside the text.
    int32_t CueAtLine(int64_t line) const;
    // The line the entry of cue `index` starts on.
    int64_t FirstLineOfCue(int32_t index) const;

    // The line changes since the last call, in the order they happened;
    // `whole` when the text was counted afresh since (nothing then says
    // where a line went).
    struct Changes {
        bool whole = false;
        std::vector<TextLineSplice> splices;
    };
    Changes TakeChanges();

private:
    int64_t EntryLineCount() const { return EntryStarts().back(); }
    // The running sums, counted first if the list is new.
    const std::vector<int64_t>& EntryStarts() const;
    void Count() const;
    int64_t CountEntryLines(const CUEARRAY& cue) const;
    // The header and footer again, with the list's totals; records the
    // lines they took and take.
    void RenderSummaries();
    void MoveEntriesBehind(size_t entry, int64_t by);
    // True when the lines are not counted yet; then only the totals and the
    // header and footer follow `added` and `taken`.
    bool CountedLater(const CUEARRAY* added, const CUEARRAY* taken);
    const std::vector<std::string>& EntryLines(size_t index) const;
    void Forget();

    std::optional<CueSequence> cues_;
    CueFormatter formatter_;
    CueTotals totals_;
    std::string header_;
    std::string footer_;
    int64_t headerLines_ = 0;
    int64_t footerLines_ = 0;
    // entryStarts_[i]: the first line of entry i counted from the end of
    // the header; one more for the end of the last entry.
    mutable std::vector<int64_t> entryStarts_{0};
    mutable bool counted_ = true;
    Changes changes_;

    // Entries shown lately, split into lines; scrolling asks for the same
    // entries over and over. Any change forgets them all.
    struct CachedEntry {
        size_t index = SIZE_MAX;
        std::vector<std::string> lines;
    };
    static constexpr size_t kCachedEntries = 256;
    mutable std::array<CachedEntry, kCachedEntries> cache_;
};

}  // namespace ms
