#pragma once
// The undo history of the list for one audio file, and the one "edited"
// fact that the title, the discard question and the writers read.
//
// The history is a row of places joined by steps: place 0 is the list as
// the history found it, place k the list after step k. Below the current
// place a step's records put it back (undo); above it they put it forward
// again (redo), so both are the same reversal taken twice.
//
// The list counts as unedited at the places where it was read, loaded,
// saved or written: it then equals a file. A save or write makes the
// current place the only such place, since the file no longer holds the
// others. Consecutive steps of the same field of the same cue merge into
// one, except across such a place. The steps keep at most a byte limit,
// dropping the oldest beyond it.

#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include "app/list_step.h"

namespace ms {

inline constexpr size_t kHistoryBytes = size_t{64} << 20;

class ListHistory {
public:
    // Puts back what a step changed and returns the step that puts it
    // forward again.
    using Revert = std::function<ListStep(ListStep)>;

    explicit ListHistory(size_t limit = kHistoryBytes) : limit_(limit) {}

    // A finished step, which the list already shows. `rowBefore` and
    // `rowAfter` are the cues selected before and after it, restored by
    // undo and redo.
    void Push(ListStep step, int rowBefore, int rowAfter);

    bool CanUndo() const { return index_ > 0; }
    bool CanRedo() const { return index_ < steps_.size(); }
    // The name of the step that Undo or Redo would take; empty when none.
    const std::string& UndoName() const;
    const std::string& RedoName() const;
    // Take one step back or forward through `revert`; return the cue to
    // select afterwards, or nothing when there was no step.
    std::optional<int> Undo(const Revert& revert);
    std::optional<int> Redo(const Revert& revert);

    // Whether the list differs from every file it counts as the copy of.
    bool Edited() const;
    // The list as it is now was saved or written.
    void Saved();
    // The person gave up the list's edits; the mark stays clear until the
    // history moves. The steps stay: undoing back to an edit shows it edited.
    void EditsDiscarded() { held_ = false; }
    // Another audio file was selected: no step taken before may be undone
    // into its context. The list keeps its edited mark as it is; returning
    // to it later (by undoing a read of the new file) shows it edited,
    // since it is not the new file's list, unless it is empty.
    void StartAnew(bool listEmpty);

    // What the steps keep in memory.
    size_t Bytes() const { return bytes_; }
    void SetLimit(size_t bytes);
    size_t StepCount() const { return steps_.size(); }
    // The place the list is at: the number of steps below it.
    size_t Place() const { return index_; }
    const std::string& StepName(size_t k) const { return steps_[k].step.name; }

private:
    struct Entry {
        ListStep step;
        int rowBefore;
        int rowAfter;
        size_t bytes;
    };

    bool MergesWith(const ListStep& step) const;
    void Count(Entry& entry);
    void DropOldest();

    std::deque<Entry> steps_;
    size_t index_ = 0;
    // The places at which the list counts as unedited.
    std::set<size_t> unedited_{0};
    // An edited fact set from outside for the current place, until the
    // history next moves.
    std::optional<bool> held_;
    size_t bytes_ = 0;
    size_t limit_;
};

}  // namespace ms
