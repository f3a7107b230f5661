/*
 * Finds and removes cues of equal content with an open-addressing hash table that holds indexes
 * into the list rather than copies of cues. Look-ups read the list again, so a remembered cue must
 * keep its place and content while the filter is in use. FindSlot serves both searching and
 * inserting, as it returns either the slot of an equal cue or the empty slot where the cue would
 * go.
 */
#include "core/cue_duplicates.h"

#include <algorithm>
#include <functional>
#include <string_view>
#include <utility>

namespace ms {

size_t HashCueContent(int32_t begin, int32_t length, std::string_view label, std::string_view note,
                      std::string_view type)
{
    std::hash<std::string_view> h;
    // Begin fills the upper half and Length the lower. The unsigned cast keeps a negative length
    // from spreading its sign bits over the begin.
    size_t seed = std::hash<int64_t>{}((int64_t{begin} << 32) ^ static_cast<uint32_t>(length));
    for (const std::string_view text : {label, note, type})
        seed ^= h(text) + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
    return seed;
}

size_t HashCueContent(const CUEARRAY& c)
{
    return HashCueContent(c.Begin, c.Length, c.Label, c.Note, c.Type);
}

CueDuplicateFilter::CueDuplicateFilter(CueSequence cues, size_t count) : cues_(cues)
{
    // A power of two lets a mask replace the modulo, and twice the number of cues keeps half the
    // slots empty: 8 cues get 16 slots, 9 get 32.
    size_t capacity = 16;
    while (capacity < cues.size() * 2) capacity *= 2;
    slots_.assign(capacity, kEmpty);
    hashes_.assign(capacity, 0);
    for (size_t i = 0; i < count && i < cues.size(); ++i) RememberIfNew(i);
}

bool CueDuplicateFilter::RememberIfNew(size_t index)
{
    const size_t hash = HashCueContent(cues_[index]);
    if (slots_[FindSlot(cues_[index], hash)] != kEmpty) return false;
    Remember(index, hash);
    return true;
}

size_t CueDuplicateFilter::FindSlot(const CUEARRAY& cue, size_t hash) const
{
    const size_t mask = slots_.size() - 1;
    // Ends only because an empty slot exists, which Remember ensures by keeping the table at most
    // half full. Comparing hashes first spares most full comparisons.
    for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        if (slots_[slot] == kEmpty) return slot;
        if (hashes_[slot] == hash && SameCueContent(cues_[slots_[slot]], cue)) return slot;
    }
}

// Does not check for an equal cue itself; callers look first.
void CueDuplicateFilter::Remember(size_t index, size_t hash)
{
    // With 16 slots the ninth cue triggers growth. The slot is looked up afterwards, since growing
    // moves the entries.
    if ((remembered_ + 1) * 2 > slots_.size()) Grow();
    const size_t slot = FindSlot(cues_[index], hash);
    slots_[slot] = static_cast<uint32_t>(index);
    hashes_[slot] = hash;
    ++remembered_;
}

void CueDuplicateFilter::Grow()
{
    std::vector<uint32_t> oldSlots(slots_.size() * 2, kEmpty);
    std::vector<size_t> oldHashes(slots_.size() * 2, 0);
    std::swap(oldSlots, slots_);
    std::swap(oldHashes, hashes_);
    // After the swaps the old names hold the old table, and the members hold the larger empty one.
    // Entries are known to differ, so they are placed by their stored hashes without comparing
    // cues.
    const size_t mask = slots_.size() - 1;
    for (size_t i = 0; i < oldSlots.size(); ++i) {
        if (oldSlots[i] == kEmpty) continue;
        size_t slot = oldHashes[i] & mask;
        while (slots_[slot] != kEmpty) slot = (slot + 1) & mask;
        slots_[slot] = oldSlots[i];
        hashes_[slot] = oldHashes[i];
    }
}

bool CueDuplicateFilter::IsDuplicate(const CUEARRAY& candidate) const
{
    return IsDuplicate(candidate, HashCueContent(candidate));
}

bool CueDuplicateFilter::IsDuplicate(const CUEARRAY& candidate, size_t hash) const
{
    return slots_[FindSlot(candidate, hash)] != kEmpty;
}

namespace {

// Equal cues begin at one place, so a list whose begins rise from each cue to the next (as files
// are written, nearly always) holds none, and no table of a million entries is needed to know it.
bool BeginsRise(const std::vector<CUEARRAY>& cues)
{
    for (size_t i = 1; i < cues.size(); ++i)
        if (cues[i - 1].Begin >= cues[i].Begin) return false;
    return true;
}

}  // namespace

// The first `from` cues all stay, even if some equal each other; only later ones are removed, when
// they equal any cue kept before them.
size_t RemoveDuplicateCues(std::vector<CUEARRAY>& cues, size_t from)
{
    from = std::min(from, cues.size());
    if (BeginsRise(cues)) return 0;
    CueDuplicateFilter filter(cues, from);
    // Kept cues move towards the front before they are remembered, so every
    // remembered index stays valid while later entries are examined.
    size_t kept = from;
    // With `from` 0 and begins 5, 9, 5, 12, where both cues at 5 are equal, the third is skipped,
    // the fourth moves to index 2, and 1 is returned.
    for (size_t i = from; i < cues.size(); ++i) {
        const size_t hash = HashCueContent(cues[i]);
        if (filter.IsDuplicate(cues[i], hash)) continue;
        if (i != kept) cues[kept] = std::move(cues[i]);
        filter.Remember(kept++, hash);
    }
    const size_t removed = cues.size() - kept;
    cues.resize(kept);
    return removed;
}

}  // namespace ms
