/*
 * Maps line numbers of a cue list's rendered text to cues and back, and fetches single lines
 * without holding the whole text. Reset takes a list and renders its header and footer; the first
 * question about an entry's place then counts the entries' lines into running totals. Inserted,
 * Removed and Changed keep these totals in step, each called after its one edit was made in the
 * list, and record line splices until TakeChanges hands them over. Entries are formatted on demand
 * and cached by index.
 */
#include "core/cue_text_lines.h"

#include <algorithm>
#include <future>
#include <string_view>
#include <utility>

#include "core/cue_render.h"
#include "core/cue_slices.h"
#include "core/text_util.h"

namespace ms {
namespace {

// The piece after the last line feed counts as a line even when empty, so n line feeds give n + 1
// lines, the number CountEntryLines gives an entry.
std::vector<std::string> SplitLines(std::string_view text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end = text.find('\n'); end != std::string_view::npos; end = text.find('\n', start)) {
        lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    lines.emplace_back(text.substr(start));
    return lines;
}

// Line `line` of `text`, whose lines each end with a line feed.
std::string LineOf(const std::string& text, int64_t line)
{
    // The line must exist: past the last line feed, find gives npos and adding 1 wraps the search
    // back to the start.
    size_t start = 0;
    for (int64_t i = 0; i < line; ++i) start = text.find('\n', start) + 1;
    return text.substr(start, text.find('\n', start) - start);
}

}  // namespace

CueTextLines::CueTextLines() : formatter_(RenderContext{}) {}

int64_t CueTextLines::CountEntryLines(const CUEARRAY& cue) const
{
    return formatter_.EntryLineFeeds(cue) + 1;
}

// The lines of a new list are counted when something first asks where a
// line is: a list that is only printed whole (the command line tool) is
// never counted.
void CueTextLines::Reset(CueSequence cues, RenderContext context)
{
    cues_ = cues;
    formatter_ = CueFormatter(std::move(context));
    totals_ = CountCues(cues);
    // Cleared before RenderSummaries, which would otherwise record splices placed by the old
    // list's counts.
    counted_ = false;
    changes_ = {true, {}};
    RenderSummaries();
    Forget();
}

// Before the lines are counted nobody was told where one is: the edit only
// changes what will be counted, and the totals; the lines count as new.
bool CueTextLines::CountedLater(const CUEARRAY* added, const CUEARRAY* taken)
{
    if (counted_) return false;
    changes_.whole = true;
    if (added != nullptr) CountCue(totals_, *added, 1);
    if (taken != nullptr) CountCue(totals_, *taken, -1);
    RenderSummaries();
    return true;
}

// Entries are counted side by side in slices, as RenderCueList renders
// them; the formatter is only read.
void CueTextLines::Count() const
{
    CueSequence cues = *cues_;
    const size_t count = cues.size();
    std::vector<int64_t> counts(count);
    const auto countSlice = [this, &cues, &counts](std::pair<size_t, size_t> slice) {
        for (size_t i = slice.first; i < slice.second; ++i) counts[i] = CountEntryLines(cues[i]);
    };
    const std::vector<std::pair<size_t, size_t>> slices = SlicesPerCore(0, count);
    std::vector<std::future<void>> later;
    for (size_t i = 1; i < slices.size(); ++i) later.push_back(std::async(std::launch::async, countSlice, slices[i]));
    countSlice(slices[0]);
    // get() waits and passes on a slice's exception. If one is thrown earlier, the destructors of
    // the async futures still wait, so no thread outlives the locals it refers to.
    for (std::future<void>& slice : later) slice.get();

    // One element more than there are cues: entries of 2, 3 and 1 lines give 0, 2, 5, 6, and the
    // last is the line count of all entries.
    entryStarts_.assign(count + 1, 0);
    for (size_t i = 0; i < count; ++i) entryStarts_[i + 1] = entryStarts_[i] + counts[i];
    counted_ = true;
}

const std::vector<int64_t>& CueTextLines::EntryStarts() const
{
    if (!counted_ && cues_.has_value()) Count();
    return entryStarts_;
}

void CueTextLines::RenderSummaries()
{
    // An empty list shows neither.
    const bool shown = totals_.Cues > 0;
    std::string header = shown ? RenderedHeader(formatter_, totals_) : std::string();
    std::string footer = shown ? RenderedFooter(formatter_, totals_) : std::string();
    const int64_t headerLines = CountLineFeeds(header);
    const int64_t footerLines = CountLineFeeds(footer);
    // Uncounted lines have no places to tell.
    if (counted_) {
        // The footer goes before the header, and headerLines_ is still the old count: splices
        // apply in order, so a header of another length must not move the lines before the
        // footer's place is used.
        if (footer != footer_)
            changes_.splices.push_back({headerLines_ + EntryLineCount(), footerLines_, footerLines});
        if (header != header_) changes_.splices.push_back({0, headerLines_, headerLines});
    }
    header_ = std::move(header);
    footer_ = std::move(footer);
    headerLines_ = headerLines;
    footerLines_ = footerLines;
}

void CueTextLines::MoveEntriesBehind(size_t entry, int64_t by)
{
    if (by == 0) return;
    for (size_t i = entry + 1; i < entryStarts_.size(); ++i) entryStarts_[i] += by;
}

void CueTextLines::Inserted(int32_t index)
{
    const auto at = static_cast<size_t>(index);
    const CUEARRAY& cue = (*cues_)[at];
    if (CountedLater(&cue, nullptr)) return;
    const int64_t lines = CountEntryLines(cue);
    // The new entry's start is doubled, then everything behind it moves: with starts 0, 2, 5, a
    // 3-line entry put at 1 gives 0, 2, 2, 5 and then 0, 2, 5, 8.
    entryStarts_.insert(entryStarts_.begin() + static_cast<std::ptrdiff_t>(at) + 1, entryStarts_[at]);
    MoveEntriesBehind(at, lines);
    changes_.splices.push_back({headerLines_ + entryStarts_[at], 0, lines});
    CountCue(totals_, cue, 1);
    RenderSummaries();
    Forget();
}

void CueTextLines::Removed(int32_t index, const CUEARRAY& removed)
{
    if (CountedLater(nullptr, &removed)) return;
    const auto at = static_cast<size_t>(index);
    const int64_t lines = entryStarts_[at + 1] - entryStarts_[at];
    // The start at `at` stays, since the next entry moves up to it; the one erased is where the
    // removed entry ended.
    entryStarts_.erase(entryStarts_.begin() + static_cast<std::ptrdiff_t>(at) + 1);
    MoveEntriesBehind(at, -lines);
    changes_.splices.push_back({headerLines_ + entryStarts_[at], lines, 0});
    CountCue(totals_, removed, -1);
    RenderSummaries();
    Forget();
}

void CueTextLines::Changed(int32_t index, const CUEARRAY& before)
{
    const auto at = static_cast<size_t>(index);
    const CUEARRAY& cue = (*cues_)[at];
    if (CountedLater(&cue, &before)) return;
    const int64_t previous = entryStarts_[at + 1] - entryStarts_[at];
    const int64_t lines = CountEntryLines(cue);
    MoveEntriesBehind(at, lines - previous);
    changes_.splices.push_back({headerLines_ + entryStarts_[at], previous, lines});
    CountCue(totals_, before, -1);
    CountCue(totals_, cue, 1);
    RenderSummaries();
    Forget();
}

std::string CueTextLines::CueCountText() const
{
    return ms::CueCountText(totals_);
}

void CueTextLines::Forget()
{
    // An insertion or removal gives later cues other indexes and numbers, so every slot is
    // emptied; SIZE_MAX matches no cue's index.
    for (CachedEntry& entry : cache_) entry.index = SIZE_MAX;
}

// Indexes that are equal modulo kCachedEntries share a slot, so the returned reference holds only
// until another such entry is asked for or the cache is refilled.
const std::vector<std::string>& CueTextLines::EntryLines(size_t index) const
{
    CachedEntry& cached = cache_[index % kCachedEntries];
    if (cached.index != index) {
        cached.lines = SplitLines(formatter_.CueEntry((*cues_)[index], static_cast<int32_t>(index + 1)));
        cached.index = index;
    }
    return cached.lines;
}

std::string CueTextLines::Line(int64_t line) const
{
    if (line < 0) return {};
    if (line < headerLines_) return LineOf(header_, line);
    const int32_t cue = CueAtLine(line);
    if (cue >= 0) {
        const auto index = static_cast<size_t>(cue);
        const auto within = static_cast<size_t>(line - headerLines_ - entryStarts_[index]);
        const std::vector<std::string>& lines = EntryLines(index);
        return within < lines.size() ? lines[within] : std::string();
    }
    // CueAtLine gives -1 for footer lines and for lines past the end alike, so the range is
    // checked here.
    const int64_t inFooter = line - headerLines_ - EntryLineCount();
    return inFooter >= 0 && inFooter < footerLines_ ? LineOf(footer_, inFooter) : std::string();
}

int32_t CueTextLines::CueAtLine(int64_t line) const
{
    const int64_t inEntries = line - headerLines_;
    if (inEntries < 0 || inEntries >= EntryLineCount()) return -1;
    const std::vector<int64_t>& starts = EntryStarts();
    const auto next = std::upper_bound(starts.begin(), starts.end(), inEntries);
    const auto index = static_cast<size_t>(next - starts.begin() - 1);
    // A list replaced but not counted yet may be shorter than the counts.
    if (!cues_.has_value() || index >= cues_->size()) return -1;
    return static_cast<int32_t>(index);
}

int64_t CueTextLines::FirstLineOfCue(int32_t index) const
{
    const std::vector<int64_t>& starts = EntryStarts();
    // A negative index counts as 0, and one past the last cue gives the line just after the
    // entries.
    const auto at = std::min(static_cast<size_t>(std::max(index, 0)), starts.size() - 1);
    return headerLines_ + starts[at];
}

std::string CueTextLines::WholeText() const
{
    if (!cues_.has_value()) return {};
    return RenderCueList(*cues_, Context()).Text;
}

CueTextLines::Changes CueTextLines::TakeChanges()
{
    return std::exchange(changes_, {});
}

}  // namespace ms
