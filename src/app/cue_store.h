#pragma once
// Where the list's cues live. A cue stays where it was first put: blocks are filled up to the
// size they were made with and never grow past it, and the list order is a vector of places over
// them. An insert or a removal in a million cues so moves eight bytes an entry instead of every
// cue record behind it (40 bytes each), and a sort or its undo reorders places only.
// The vector a list is read into becomes the first block as it is, without a copy.

#include <cstddef>
#include <vector>

#include "core/cue.h"
#include "core/cue_sequence.h"

namespace ms {

class CueStore {
public:
    CueStore() = default;
    explicit CueStore(std::vector<CUEARRAY> cues);
    // Places point into the blocks; a moved store keeps both, so they stay valid. A copy would
    // point into the original.
    CueStore(CueStore&&) noexcept = default;
    CueStore& operator=(CueStore&&) noexcept = default;
    CueStore(const CueStore&) = delete;
    CueStore& operator=(const CueStore&) = delete;

    // Valid as long as the store lives, whatever changes it.
    CueSequence View() const { return CueSequence(places_); }
    size_t size() const { return places_.size(); }
    CUEARRAY& operator[](size_t i) { return *places_[i]; }
    const CUEARRAY& operator[](size_t i) const { return *places_[i]; }

    // `at` may be size() (appending).
    void Insert(size_t at, CUEARRAY cue);
    CUEARRAY Remove(size_t at);
    // Place i receives the cue now at order[i].
    void Reorder(const std::vector<size_t>& order);

    // What the store keeps in memory, texts included.
    size_t Bytes() const;

private:
    CUEARRAY* FreePlace();

    std::vector<std::vector<CUEARRAY>> blocks_;
    std::vector<CUEARRAY*> places_;
    // Places of removed cues, taken again before a block grows.
    std::vector<CUEARRAY*> unused_;
};

}  // namespace ms
