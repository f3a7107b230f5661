#include "app/cue_content_table.h"

#include <algorithm>
#include <array>

#include "core/cue_duplicates.h"

namespace ms {
namespace {

template <typename Cue>
bool SameContent(const Cue& held, const CUEARRAY& cue)
{
    return held.Begin == cue.Begin && held.Length == cue.Length && held.Label == cue.Label &&
           held.Note == cue.Note && held.Type == cue.Type;
}

template <typename Cue>
size_t HashOf(const Cue& cue)
{
    return HashCueContent(cue.Begin, cue.Length, cue.Label, cue.Note, cue.Type);
}

}  // namespace

CueContentTable::CueContentTable(CueSequence cues)
{
    Reserve(cues.size());
    // The slot of each cue is asked for a few cues ahead of its insert: at a million cues every
    // slot is a miss of the cache, and the misses then overlap instead of following each other.
    constexpr size_t kAhead = 16;
    std::array<size_t, kAhead> hashes{};
    const size_t mask = slots_.size() - 1;
    for (size_t i = 0; i < cues.size() + kAhead; ++i) {
        if (i >= kAhead) InsertHashed(cues[i - kAhead], hashes[i % kAhead]);
        if (i >= cues.size()) continue;
        hashes[i % kAhead] = HashOf(cues[i]);
        __builtin_prefetch(&slots_[hashes[i % kAhead] & mask]);
    }
}

void CueContentTable::Reserve(size_t count)
{
    size_t slots = 16;
    while (slots < (contents_.size() + count) * 2) slots *= 2;
    if (slots > slots_.size()) Grow(slots);
    contents_.reserve(contents_.size() + count);
}

void CueContentTable::Insert(const CUEARRAY& cue)
{
    if ((contents_.size() + 1) * 2 > slots_.size()) Grow(std::max<size_t>(16, slots_.size() * 2));
    InsertHashed(cue, HashOf(cue));
}

void CueContentTable::InsertHashed(const CUEARRAY& cue, size_t hash)
{
    const size_t slot = FindSlot(cue, hash);
    if (slots_[slot] != kEmpty) return;
    slots_[slot] = SlotOf(hash, contents_.size());
    contents_.push_back({cue.Begin, cue.Length, cue.Label, cue.Note, cue.Type});
    textBytes_ += CueTextBytes(cue);
}

bool CueContentTable::Contains(const CUEARRAY& cue) const
{
    return !slots_.empty() && slots_[FindSlot(cue, HashOf(cue))] != kEmpty;
}

size_t CueContentTable::Bytes() const
{
    return sizeof(CueContentTable) + contents_.capacity() * sizeof(Content) + slots_.capacity() * sizeof(uint64_t) +
           textBytes_;
}

size_t CueContentTable::FindSlot(const CUEARRAY& cue, size_t hash) const
{
    const size_t mask = slots_.size() - 1;
    for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        if (slots_[slot] == kEmpty) return slot;
        if (SameHashHalf(slots_[slot], hash) && SameContent(contents_[IndexIn(slots_[slot])], cue)) return slot;
    }
}

// Rehashes from the contents: no hash is stored per content, and a set that was reserved for its
// cues never grows.
void CueContentTable::Grow(size_t slots)
{
    slots_.assign(slots, kEmpty);
    const size_t mask = slots - 1;
    for (size_t index = 0; index < contents_.size(); ++index) {
        const size_t hash = HashOf(contents_[index]);
        size_t slot = hash & mask;
        while (slots_[slot] != kEmpty) slot = (slot + 1) & mask;
        slots_[slot] = SlotOf(hash, index);
    }
}

}  // namespace ms
