#pragma once
// A set of cue contents (position, length, label, note and type: what SameCueContent compares),
// for the cues a list stands for in its file. A million of them are kept for as long as the list
// is shown, so a content is kept as its two numbers and its three texts, which share their bytes
// with the cues they were taken from (32 bytes a content, where a cue record takes 40), and an
// open-addressing table holds their places. A lookup compares the texts themselves, never a hash
// alone, so a cue the set does not hold is never taken for one it does.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/cue.h"
#include "core/cue_sequence.h"

namespace ms {

class CueContentTable {
public:
    CueContentTable() = default;
    explicit CueContentTable(CueSequence cues);

    // Makes room for `count` more contents without regrowing the table.
    void Reserve(size_t count);
    // Adds the cue's content unless an equal one is held already.
    void Insert(const CUEARRAY& cue);
    bool Contains(const CUEARRAY& cue) const;

    // The number of distinct contents held.
    size_t Size() const { return contents_.size(); }
    // What the set keeps in memory, its texts counted whole although the list shares them.
    size_t Bytes() const;

private:
    struct Content {
        int32_t Begin = 0;
        int32_t Length = 0;
        CueText Label, Note, Type;
    };

    // Insert for a set with room for one more, the cue's hash known.
    void InsertHashed(const CUEARRAY& cue, size_t hash);
    // The slot holding a content equal to `cue`, or the empty slot where it belongs.
    size_t FindSlot(const CUEARRAY& cue, size_t hash) const;
    void Grow(size_t slots);

    // A slot holds the upper half of the content's hash above its index into contents_: a probe
    // tells most other contents apart by the slot alone, without a look at the content (at a
    // million cues each look is a miss of the cache).
    static uint64_t SlotOf(size_t hash, size_t index) { return (uint64_t{hash} >> 32 << 32) | index; }
    static bool SameHashHalf(uint64_t slot, size_t hash) { return slot >> 32 == uint64_t{hash} >> 32; }
    static size_t IndexIn(uint64_t slot) { return static_cast<uint32_t>(slot); }

    static constexpr uint64_t kEmpty = UINT64_MAX;
    std::vector<Content> contents_;
    std::vector<uint64_t> slots_;  // see SlotOf, or kEmpty; never more than half full
    size_t textBytes_ = 0;         // the texts' blocks, as HeapBytes counts them
};

}  // namespace ms
