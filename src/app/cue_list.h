#pragma once
// The one owner of the cue list and its sample rate. Every change goes
// through a named operation that returns a change record: what changed and
// what it was before. A record can be reverted, which restores the list as
// it was and gives back the record of that reversal, so undo and redo are
// the same step taken twice. Views learn what to redraw from the records.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/cue_store.h"
#include "app/cue_content_table.h"
#include "core/cue.h"
#include "core/cue_sequence.h"

namespace ms {

// The cues of one WAV file that the list stands for: those it was read from, and after a write
// those the write stored for it. As the file gives them (at its rate, without owner marks added),
// so that a write can take them out of the file's cues: whatever of them the list no longer holds
// the person has deleted or changed. Only their contents are asked for, so only those are kept.
struct CueListBase {
    std::string FileName;
    CueContentTable Cues;
};

struct CueChange {
    enum class Kind {
        Insert,   // `cue` was inserted at `index`
        Remove,   // `cue` was removed from `index`
        Update,   // the cue at `index` was `cue` before
        Replace,  // the whole list was `cues` before, standing for `base`
        Reorder,  // place i now holds the cue that was at `order[i]` (no order: none moved)
        Shift,    // the begins were `begins` before, in list order
        Rate,     // the list's sample rate was `rate` before
        CodePage, // the list's code page was `codePage` before
    };

    Kind kind = Kind::Update;
    int32_t index = 0;
    CUEARRAY cue;
    CueStore cues;
    std::vector<size_t> order;
    std::vector<int32_t> begins;
    int32_t rate = 0;
    uint16_t codePage = 0;
    std::shared_ptr<const CueListBase> base = nullptr;

    // What the record keeps in memory, for bounding a history of them.
    size_t Bytes() const;
};

class CueList {
public:
    // Valid as long as the list lives, through every change of it.
    CueSequence CueArray() const { return cues_.View(); }
    int32_t ListSampleRate() const { return rate_; }
    int32_t CueCount() const { return static_cast<int32_t>(cues_.size()); }
    // What the list's cues keep in memory, texts included.
    size_t Bytes() const { return cues_.Bytes(); }
    // The place of the first cue that begins at or after `begin`, in list order; CueCount() when
    // none does. A list in time order (nearly always) is searched by halves.
    int32_t FirstCueAtOrAfter(int32_t begin) const;
    // The code page of the texts of the WAV file the list was read from (its `CSET` chunk);
    // kNoCodePage when the bytes decide.
    uint16_t ListCodePage() const { return codePage_; }
    // The file cues the list stands for; null for a list that was neither read from a WAV file
    // nor written into one since it was loaded, generated or brought back.
    const CueListBase* Base() const { return base_.get(); }

    // `index` may be the list's length (appending).
    [[nodiscard]] CueChange Insert(int32_t index, CUEARRAY cue);
    [[nodiscard]] CueChange Remove(int32_t index);
    // Gives the cue at `index` new contents.
    [[nodiscard]] CueChange ChangeCue(int32_t index, CUEARRAY cue);
    // The new list stands for `base` (null: for no file's cues); undoing the record puts the
    // old list back with what it stood for.
    [[nodiscard]] CueChange ReplaceAll(std::vector<CUEARRAY> cues, std::shared_ptr<const CueListBase> base = nullptr);
    // What the list stands for changed without a change of the list: the file was written, or
    // another file was selected. Not an edit, so no record.
    void SetBase(std::shared_ptr<const CueListBase> base) { base_ = std::move(base); }
    [[nodiscard]] CueChange SetSampleRate(int32_t rate);
    [[nodiscard]] CueChange SetCodePage(uint16_t codePage);
    // Adds `offset` to every begin; the caller has checked that every begin
    // stays a 32-bit position.
    [[nodiscard]] CueChange Shift(int64_t offset);
    // The stable, locale-aware order of the list.
    [[nodiscard]] CueChange Sort();

    // Puts back what `change` changed; returns the record of doing so.
    [[nodiscard]] CueChange Revert(CueChange change);

private:
    // The number of neighbours out of time order (a begin after the next one's), kept through
    // single edits so that a search for a time knows when it may halve.
    // Whether the cue at `index` begins after the next one (false without a next one or for -1).
    bool DescentAt(int64_t index) const;
    CueChange ReplaceStore(CueStore cues, std::shared_ptr<const CueListBase> base);
    void CountDescentsAnew();

    CueStore cues_;
    size_t descents_ = 0;
    std::shared_ptr<const CueListBase> base_;
    int32_t rate_ = 0;
    uint16_t codePage_ = 0;
};

}  // namespace ms
