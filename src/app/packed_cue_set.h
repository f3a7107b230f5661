#pragma once
// A set of cue contents (position, length, label, note and type: what SameCueContent compares),
// for the cues a list stands for in its file. A million of them are kept for as long as the list
// is shown, so they are not kept as cue records (120 bytes each, and a heap block for every text
// of 16 bytes or more): each distinct content is packed into one byte string, one after another,
// and an open-addressing table holds their places. A lookup compares the packed bytes themselves,
// never a hash alone, so a cue the set does not hold is never taken for one it does.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/cue.h"
#include "core/cue_sequence.h"

namespace ms {

class PackedCueSet {
public:
    PackedCueSet() = default;
    explicit PackedCueSet(CueSequence cues);

    // Makes room for `cues` (as they are) without regrowing the table or the bytes.
    void Reserve(CueSequence cues);
    // Makes room for what a write gives back of `cues`: texts no longer, a label for each empty
    // one, and `markBytes` more in each label for an owner mark.
    void ReserveAsWritten(CueSequence cues, size_t markBytes = 0);
    // Adds the cue's content unless an equal one is held already.
    void Insert(const CUEARRAY& cue);
    bool Contains(const CUEARRAY& cue) const;

    // The number of distinct contents held.
    size_t Size() const { return places_.size(); }
    // What the set keeps in memory.
    size_t Bytes() const;

private:
    // Insert for a set with room for one more, the cue's hash known.
    void InsertHashed(const CUEARRAY& cue, size_t hash);
    // The slot holding a content equal to `cue`, or the empty slot where it belongs.
    size_t FindSlot(const CUEARRAY& cue, size_t hash) const;
    bool HoldsAt(uint64_t place, const CUEARRAY& cue) const;
    size_t HashAt(uint64_t place) const;
    void Grow(size_t slots);
    void Reserve(size_t count, size_t packedBytes);

    // A slot holds the upper half of the content's hash above its index into places_: a probe
    // tells most other contents apart by the slot alone, without a look into packed_ (at a
    // million cues each look is a miss of the cache).
    static uint64_t SlotOf(size_t hash, size_t index) { return (uint64_t{hash} >> 32 << 32) | index; }
    static bool SameHashHalf(uint64_t slot, size_t hash) { return slot >> 32 == uint64_t{hash} >> 32; }
    static size_t IndexIn(uint64_t slot) { return static_cast<uint32_t>(slot); }

    static constexpr uint64_t kEmpty = UINT64_MAX;
    std::string packed_;
    std::vector<uint64_t> places_;  // where each content begins in packed_
    std::vector<uint64_t> slots_;   // see SlotOf, or kEmpty; never more than half full
};

}  // namespace ms
