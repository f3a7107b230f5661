/*
 * Orders the cues by begin and keeps a running maximum of their ends, so that a lookup can binary
 * search for its start and walk back only while an earlier range may still reach it.
 */
#include "ui/waveform/cue_position_index.h"

#include <algorithm>
#include <numeric>

namespace ms {

void CuePositionIndex::Build(CueSequence cues)
{
    // Only the count is compared, so a cue moved within a list of the same size needs Invalidate
    // first.
    if (built_ && maxEnd_.size() == cues.size()) return;
    built_ = true;
    order_.clear();
    placeOf_.clear();
    const bool sorted = std::is_sorted(cues.begin(), cues.end(),
                                       [](const CUEARRAY& a, const CUEARRAY& b) { return a.Begin < b.Begin; });
    if (!sorted) {
        order_.resize(cues.size());
        std::iota(order_.begin(), order_.end(), uint32_t{0});
        std::stable_sort(order_.begin(), order_.end(),
                         [&cues](uint32_t a, uint32_t b) { return cues[a].Begin < cues[b].Begin; });
        placeOf_.resize(cues.size());
        for (size_t k = 0; k < order_.size(); ++k) placeOf_[order_[k]] = static_cast<uint32_t>(k);
    }
    maxEnd_.resize(cues.size());
    int64_t furthest = INT64_MIN;
    for (size_t k = 0; k < cues.size(); ++k) {
        const CUEARRAY& cue = cues[CueAt(k)];
        // Ranges 0 to 100 and 10 to 20 both store 100, so the short one doesn't hide the long one.
        furthest = std::max(furthest, int64_t{cue.Begin} + std::max(cue.Length, 0));
        maxEnd_[k] = furthest;
    }
}

size_t CuePositionIndex::LowerBound(CueSequence cues, int64_t position) const
{
    size_t low = 0;
    size_t high = cues.size();
    while (low < high) {
        const size_t middle = low + (high - low) / 2;
        if (cues[CueAt(middle)].Begin < position)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

}  // namespace ms
