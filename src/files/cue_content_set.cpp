/*
 * Finds cues of equal content by keeping their indices in a multimap under a content hash, so a
 * check compares only the cues that share a hash.
 */
#include "files/cue_content_set.h"

#include <algorithm>

#include "core/cue_duplicates.h"

namespace ms {

void CueContentSet::Insert(size_t k)
{
    byHash_.emplace(HashCueContent(cues_[k]), k);
}

void CueContentSet::Erase(size_t k)
{
    // The hash comes from the cue as it is now, so it finds the entry only while the cue is
    // unchanged.
    auto [first, last] = byHash_.equal_range(HashCueContent(cues_[k]));
    for (auto it = first; it != last; ++it) {
        if (it->second == k) {
            byHash_.erase(it);
            return;
        }
    }
}

void CueContentSet::Reset(size_t count)
{
    byHash_.clear();
    for (size_t k = 0; k < count; ++k) Insert(k);
}

bool CueContentSet::Contains(const CUEARRAY& cue) const
{
    auto [first, last] = byHash_.equal_range(HashCueContent(cue));
    return std::any_of(first, last, [&](const auto& entry) { return SameCueContent(cues_[entry.second], cue); });
}

}  // namespace ms
