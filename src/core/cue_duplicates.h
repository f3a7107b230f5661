#pragma once
// Duplicate elimination for loaders: a cue equal (position, length and
// texts; not Id) to any cue before it is dropped, so the first one stays.

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "core/cue.h"

namespace ms {

size_t HashCueContent(const CUEARRAY& cue);

// Removes, in one pass, every cue at index `from` or later that equals an
// earlier cue (also one before `from`). Cues before `from` are never removed.
// Returns how many cues were removed. Expected linear time.
size_t RemoveDuplicateCues(std::vector<CUEARRAY>& cues, size_t from);

// For loaders that add one cue at a time and must not spend capacity on a
// duplicate: remembers every cue of `cues` and answers in expected O(1)
// whether a candidate equals one of them. Call Added() after each push_back.
class CueDuplicateFilter {
public:
    explicit CueDuplicateFilter(const std::vector<CUEARRAY>& cues);
    bool IsDuplicate(const CUEARRAY& candidate) const;
    void Added();

private:
    const std::vector<CUEARRAY>& cues_;
    std::unordered_multimap<size_t, size_t> byHash_;
};

}  // namespace ms
