#pragma once
// Duplicate elimination for loaders: a cue equal (position, length and
// texts; not Id) to any cue before it is dropped, so the first one stays.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/cue.h"
#include "core/cue_sequence.h"

namespace ms {

// The hash of what SameCueContent compares, for a cue or for its fields held elsewhere (a packed
// copy): equal contents hash alike either way.
size_t HashCueContent(int32_t begin, int32_t length, std::string_view label, std::string_view note,
                      std::string_view type);
size_t HashCueContent(const CUEARRAY& cue);

// Remembers cues of a vector by content, in a flat open-addressing table
// (no allocation per cue), and answers in expected O(1) whether a
// candidate equals one of them.
class CueDuplicateFilter {
public:
    // Remembers every cue `cues` holds now.
    explicit CueDuplicateFilter(CueSequence cues) : CueDuplicateFilter(cues, cues.size()) {}
    // Remembers the first `count` cues only.
    CueDuplicateFilter(CueSequence cues, size_t count);
    bool IsDuplicate(const CUEARRAY& candidate) const;
    // Call after each push_back onto the vector.
    void Added() { RememberIfNew(cues_.size() - 1); }
    // Remembers the cue at `index` unless an equal one is remembered;
    // returns whether it was new.
    bool RememberIfNew(size_t index);

    // The same two questions for a caller that already holds the cue's HashCueContent.
    bool IsDuplicate(const CUEARRAY& candidate, size_t hash) const;
    void Remember(size_t index, size_t hash);

private:
    // The slot holding an equal cue, or the empty slot where it belongs.
    size_t FindSlot(const CUEARRAY& cue, size_t hash) const;
    void Grow();

    static constexpr uint32_t kEmpty = UINT32_MAX;
    CueSequence cues_;
    std::vector<uint32_t> slots_;  // indices into cues_, or kEmpty
    std::vector<size_t> hashes_;   // the hash of each remembered cue, by slot
    size_t remembered_ = 0;
};

// Removes, in one pass, every cue at index `from` or later that equals an
// earlier cue (also one before `from`). Cues before `from` are never removed.
// Returns how many cues were removed. Expected linear time.
size_t RemoveDuplicateCues(std::vector<CUEARRAY>& cues, size_t from);

}  // namespace ms
