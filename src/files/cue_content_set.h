#pragma once
// The stored cues of a loader that may still change a cue after storing it
// (the cue sheet reader closes a track's length at the next INDEX 01 and
// turns a stored track into an INDEX 00 cue), for duplicate checks that must
// see those changes. Expected O(1) per operation.

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "core/cue.h"
#include "core/cue_sequence.h"

namespace ms {

class CueContentSet {
public:
    explicit CueContentSet(CueSequence cues) : cues_(cues) {}

    // Index `k` of the watched vector joins or leaves the set. Leave before
    // changing a member cue and join again afterwards.
    void Insert(size_t k);
    void Erase(size_t k);
    // The set becomes the first `count` cues.
    void Reset(size_t count);
    // Some member equals `cue` (position, length and texts).
    bool Contains(const CUEARRAY& cue) const;

private:
    CueSequence cues_;
    std::unordered_multimap<size_t, size_t> byHash_;
};

}  // namespace ms
