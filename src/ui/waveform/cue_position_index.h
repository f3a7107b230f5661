#pragma once
// Finds the cues that reach into a span of the list's positions without
// looking at the others, so the waveform strip draws and hit-tests only what
// is in view however long the list is. A list in order of begin is searched
// as it stands; any other order gets a sorted index of positions, rebuilt
// after the list changes.

#include <cstdint>
#include <vector>

#include "core/cue.h"
#include "core/cue_sequence.h"

namespace ms {

class CuePositionIndex {
public:
    // The list changed: the next lookup rebuilds the index first.
    void Invalidate() { built_ = false; }

    // Calls `visit(index)` for every cue of `cues` that reaches into
    // [first, end): ranges that began before `first` and still run, then
    // the cues that begin inside, by begin. `cues` is the list the index
    // was last built from or, after Invalidate, the list as it is now.
    template <class Visit>
    void ForEachIn(CueSequence cues, int64_t first, int64_t end, Visit visit)
    {
        Build(cues);
        const size_t start = LowerBound(cues, first);
        for (size_t k = start; k-- > 0 && maxEnd_[k] > first;) {
            const CUEARRAY& cue = cues[CueAt(k)];
            if (int64_t{cue.Begin} + cue.Length > first) visit(CueAt(k));
        }
        for (size_t k = start; k < cues.size(); ++k) {
            const size_t index = CueAt(k);
            if (cues[index].Begin >= end) break;
            visit(index);
        }
    }

    // The place of the cue at `index` in order of begin (ties in list
    // order), and the cue at a place; for the list the index was built from.
    size_t PlaceOf(CueSequence cues, size_t index)
    {
        Build(cues);
        return placeOf_.empty() ? index : placeOf_[index];
    }
    size_t CueAtPlace(CueSequence cues, size_t place)
    {
        Build(cues);
        return CueAt(place);
    }

private:
    void Build(CueSequence cues);
    size_t LowerBound(CueSequence cues, int64_t position) const;
    size_t CueAt(size_t k) const { return order_.empty() ? k : order_[k]; }

    bool built_ = false;
    // Empty when the list itself is in order of begin.
    std::vector<uint32_t> order_;
    // The inverse of order_: each cue's place in it.
    std::vector<uint32_t> placeOf_;
    // The furthest end of the cues up to each place of that order.
    std::vector<int64_t> maxEnd_;
};

}  // namespace ms
