#include "core/cue_duplicates.h"

#include <algorithm>
#include <functional>
#include <string_view>

namespace ms {

size_t HashCueContent(const CUEARRAY& c)
{
    std::hash<std::string_view> h;
    size_t seed = std::hash<int64_t>{}((int64_t(c.Begin) << 32) ^ uint32_t(c.Length));
    for (const std::string* s : {&c.Label, &c.Note, &c.Type})
        seed ^= h(*s) + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
    return seed;
}

size_t RemoveDuplicateCues(std::vector<CUEARRAY>& cues, size_t from)
{
    from = std::min(from, cues.size());
    std::unordered_multimap<size_t, size_t> byHash;
    byHash.reserve(cues.size());
    auto seenBefore = [&](size_t hash, const CUEARRAY& cue) {
        auto [first, last] = byHash.equal_range(hash);
        return std::any_of(first, last, [&](const auto& entry) { return SameCueContent(cues[entry.second], cue); });
    };

    for (size_t i = 0; i < from; ++i) byHash.emplace(HashCueContent(cues[i]), i);
    size_t kept = from;
    for (size_t i = from; i < cues.size(); ++i) {
        const size_t hash = HashCueContent(cues[i]);
        if (seenBefore(hash, cues[i])) continue;
        if (i != kept) cues[kept] = std::move(cues[i]);
        byHash.emplace(hash, kept++);
    }
    const size_t removed = cues.size() - kept;
    cues.resize(kept);
    return removed;
}

CueDuplicateFilter::CueDuplicateFilter(const std::vector<CUEARRAY>& cues) : cues_(cues)
{
    byHash_.reserve(cues.size());
    for (size_t i = 0; i < cues.size(); ++i) byHash_.emplace(HashCueContent(cues[i]), i);
}

bool CueDuplicateFilter::IsDuplicate(const CUEARRAY& candidate) const
{
    auto [first, last] = byHash_.equal_range(HashCueContent(candidate));
    return std::any_of(first, last, [&](const auto& entry) { return SameCueContent(cues_[entry.second], candidate); });
}

void CueDuplicateFilter::Added()
{
    const size_t index = cues_.size() - 1;
    byHash_.emplace(HashCueContent(cues_[index]), index);
}

}  // namespace ms
