#include "app/cue_store.h"

#include <utility>

namespace ms {
namespace {

// Cues a new block holds: 4,096 records of 40 bytes keep a block under a quarter of a MiB, so a
// list that grows by single adds wastes little, and a million adds make 250 blocks.
constexpr size_t kBlockCues = 4096;

}  // namespace

CueStore::CueStore(std::vector<CUEARRAY> cues)
{
    places_.reserve(cues.size());
    blocks_.push_back(std::move(cues));
    for (CUEARRAY& cue : blocks_.back()) places_.push_back(&cue);
}

CUEARRAY* CueStore::FreePlace()
{
    if (!unused_.empty()) {
        CUEARRAY* place = unused_.back();
        unused_.pop_back();
        return place;
    }
    // A block takes cues only while that does not make it move them.
    if (blocks_.empty() || blocks_.back().size() == blocks_.back().capacity()) {
        blocks_.emplace_back();
        blocks_.back().reserve(kBlockCues);
    }
    return &blocks_.back().emplace_back();
}

void CueStore::Insert(size_t at, CUEARRAY cue)
{
    CUEARRAY* place = FreePlace();
    *place = std::move(cue);
    places_.insert(places_.begin() + static_cast<std::ptrdiff_t>(at), place);
}

CUEARRAY CueStore::Remove(size_t at)
{
    CUEARRAY* place = places_[at];
    CUEARRAY cue = std::exchange(*place, CUEARRAY{});
    places_.erase(places_.begin() + static_cast<std::ptrdiff_t>(at));
    unused_.push_back(place);
    return cue;
}

void CueStore::Reorder(const std::vector<size_t>& order)
{
    std::vector<CUEARRAY*> reordered(order.size());
    for (size_t i = 0; i < order.size(); ++i) reordered[i] = places_[order[i]];
    places_ = std::move(reordered);
}

size_t CueStore::Bytes() const
{
    size_t bytes = places_.capacity() * sizeof(CUEARRAY*) + unused_.capacity() * sizeof(CUEARRAY*);
    for (const std::vector<CUEARRAY>& block : blocks_) bytes += block.capacity() * sizeof(CUEARRAY);
    for (const CUEARRAY* place : places_) bytes += CueTextBytes(*place);
    return bytes;
}

}  // namespace ms
