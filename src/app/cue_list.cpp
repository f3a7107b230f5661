/*
 * Holds the cue list's edits in a form that can be undone. Each edit returns a CueChange with what
 * it displaced, and Revert applies such a change and returns the one that reverses it again, so
 * the same path serves undo and redo. Changes name places in the list, so they must be reverted in
 * the opposite order of their making. Along the way descents_ counts the neighbours that are out
 * of time order, which lets a search be binary while the count is 0.
 */
#include "app/cue_list.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "core/cue_sort.h"

namespace ms {
namespace {

size_t CueBytes(const CUEARRAY& cue)
{
    return sizeof(CUEARRAY) + CueTextBytes(cue);
}

CueChange Record(CueChange::Kind kind, int32_t index = 0)
{
    CueChange change;
    change.kind = kind;
    change.index = index;
    return change;
}

// Place j receives the cue now at inverse[j] when place order[i] is to
// receive the cue now at i.
std::vector<size_t> Inverse(const std::vector<size_t>& order)
{
    // `order` must hold each place exactly once. {2, 0, 1} sorts begins 20, 30, 10 into 10, 20,
    // 30, and its inverse {1, 2, 0} brings back 20, 30, 10.
    std::vector<size_t> inverse(order.size());
    for (size_t i = 0; i < order.size(); ++i) inverse[order[i]] = i;
    return inverse;
}

}  // namespace

size_t CueChange::Bytes() const
{
    // sizeof(CueChange) already includes the `cue` member, so its fixed part is taken off again
    // and only its text is added.
    size_t bytes = sizeof(CueChange) + CueBytes(cue) - sizeof(CUEARRAY) + cues.Bytes();
    if (base) bytes += base->Cues.Bytes();
    bytes += order.capacity() * sizeof(size_t) + begins.capacity() * sizeof(int32_t);
    return bytes;
}

bool CueList::DescentAt(int64_t index) const
{
    // Places without a right-hand neighbour count as in order, so callers can pass index - 1 or
    // the last index without testing for the ends of the list.
    if (index < 0 || index + 1 >= CueCount()) return false;
    const auto at = static_cast<size_t>(index);
    return cues_[at].Begin > cues_[at + 1].Begin;
}

void CueList::CountDescentsAnew()
{
    descents_ = 0;
    for (int32_t i = 0; i + 1 < CueCount(); ++i) descents_ += DescentAt(i) ? 1 : 0;
}

int32_t CueList::FirstCueAtOrAfter(int32_t begin) const
{
    const CueSequence cues = CueArray();
    const auto startsAtOrAfter = [begin](const CUEARRAY& cue) { return cue.Begin >= begin; };
    // The binary search is valid only without descents. Otherwise the first match in list order
    // counts: for 15, begins 30, 10, 20 give 0. When no cue qualifies, both searches return the
    // cue count.
    const auto at = descents_ == 0 ? std::partition_point(cues.begin(), cues.end(), std::not_fn(startsAtOrAfter))
                                   : std::find_if(cues.begin(), cues.end(), startsAtOrAfter);
    return static_cast<int32_t>(at - cues.begin());
}

CueChange CueList::Insert(int32_t index, CUEARRAY cue)
{
    CueChange change = Record(CueChange::Kind::Insert, index);
    change.cue = cue;
    // The insertion splits the pair around `index`, so that pair leaves the count before the store
    // changes and the two new pairs join it afterwards. Putting 40 between 10 and 30 raises the
    // count from 0 to 1.
    descents_ -= DescentAt(index - 1) ? 1 : 0;
    cues_.Insert(static_cast<size_t>(index), std::move(cue));
    descents_ += (DescentAt(index - 1) ? 1 : 0) + (DescentAt(index) ? 1 : 0);
    return change;
}

CueChange CueList::Remove(int32_t index)
{
    CueChange change = Record(CueChange::Kind::Remove, index);
    descents_ -= (DescentAt(index - 1) ? 1 : 0) + (DescentAt(index) ? 1 : 0);
    change.cue = cues_.Remove(static_cast<size_t>(index));
    descents_ += DescentAt(index - 1) ? 1 : 0;
    return change;
}

CueChange CueList::ChangeCue(int32_t index, CUEARRAY cue)
{
    CueChange change = Record(CueChange::Kind::Update, index);
    // Both pairs the cue belongs to are taken out while its old begin is still in place, then
    // counted again with the new one.
    descents_ -= (DescentAt(index - 1) ? 1 : 0) + (DescentAt(index) ? 1 : 0);
    change.cue = std::exchange(cues_[static_cast<size_t>(index)], std::move(cue));
    descents_ += (DescentAt(index - 1) ? 1 : 0) + (DescentAt(index) ? 1 : 0);
    return change;
}

CueChange CueList::ReplaceAll(std::vector<CUEARRAY> cues, std::shared_ptr<const CueListBase> base)
{
    return ReplaceStore(CueStore(std::move(cues)), std::move(base));
}

CueChange CueList::ReplaceStore(CueStore cues, std::shared_ptr<const CueListBase> base)
{
    // Rate and code page are not part of a replacement. They change through their own setters,
    // each with its own record.
    CueChange change = Record(CueChange::Kind::Replace);
    change.cues = std::exchange(cues_, std::move(cues));
    change.base = std::exchange(base_, std::move(base));
    CountDescentsAnew();
    return change;
}

CueChange CueList::SetSampleRate(int32_t rate)
{
    CueChange change = Record(CueChange::Kind::Rate);
    change.rate = std::exchange(rate_, rate);
    return change;
}

CueChange CueList::SetCodePage(uint16_t codePage)
{
    CueChange change = Record(CueChange::Kind::CodePage);
    change.codePage = std::exchange(codePage_, codePage);
    return change;
}

// Every begin moves alike, so the time order stays as it was.
CueChange CueList::Shift(int64_t offset)
{
    CueChange change = Record(CueChange::Kind::Shift);
    change.begins.reserve(cues_.size());
    for (size_t i = 0; i < cues_.size(); ++i) {
        CUEARRAY& cue = cues_[i];
        // The old begins are stored instead of the offset, so reverting restores them exactly. The
        // sum is narrowed to 32 bits, so the caller must make sure beforehand that every begin
        // stays in range.
        change.begins.push_back(cue.Begin);
        cue.Begin = static_cast<int32_t>(cue.Begin + offset);
    }
    return change;
}

CueChange CueList::Sort()
{
    CueChange change = Record(CueChange::Kind::Reorder);
    // A list already in order keeps it without an order of a million places being made.
    if (InSortedOrderByNumbers(CueArray())) return change;
    change.order = SortedCueOrder(CueArray(), codePage_);
    cues_.Reorder(change.order);
    CountDescentsAnew();
    return change;
}

CueChange CueList::Revert(CueChange change)
{
    switch (change.kind) {
    case CueChange::Kind::Insert: return Remove(change.index);
    case CueChange::Kind::Remove: return Insert(change.index, std::move(change.cue));
    case CueChange::Kind::Update: return ChangeCue(change.index, std::move(change.cue));
    case CueChange::Kind::Replace: return ReplaceStore(std::move(change.cues), std::move(change.base));
    case CueChange::Kind::Rate: return SetSampleRate(change.rate);
    case CueChange::Kind::CodePage: return SetCodePage(change.codePage);
    case CueChange::Kind::Shift:
        // After the swap the change holds the shifted begins, so the same record serves for the
        // redo. All begins move alike, so descents_ needs no new count.
        for (size_t i = 0; i < cues_.size(); ++i) std::swap(cues_[i].Begin, change.begins[i]);
        return change;
    case CueChange::Kind::Reorder:
        if (change.order.empty()) return change;
        // The inverse both undoes the sort now and, once returned, is inverted again to redo it.
        change.order = Inverse(change.order);
        cues_.Reorder(change.order);
        CountDescentsAnew();
        return change;
    }
    return change;
}

}  // namespace ms
