#include "app/cue_list.h"

#include <utility>

#include "core/cue_sort.h"

namespace ms {
namespace {

size_t CueBytes(const CUEARRAY& cue)
{
    return sizeof(CUEARRAY) + cue.Label.capacity() + cue.Note.capacity() + cue.Type.capacity();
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
    std::vector<size_t> inverse(order.size());
    for (size_t i = 0; i < order.size(); ++i) inverse[order[i]] = i;
    return inverse;
}

}  // namespace

size_t CueChange::Bytes() const
{
    size_t bytes = sizeof(CueChange) + CueBytes(cue) - sizeof(CUEARRAY);
    for (const CUEARRAY& each : cues) bytes += CueBytes(each);
    if (base) bytes += base->Cues.Bytes();
    bytes += (cues.capacity() - cues.size()) * sizeof(CUEARRAY);
    bytes += order.capacity() * sizeof(size_t) + begins.capacity() * sizeof(int32_t);
    return bytes;
}

CueChange CueList::Insert(int32_t index, CUEARRAY cue)
{
    CueChange change = Record(CueChange::Kind::Insert, index);
    change.cue = cue;
    cues_.insert(cues_.begin() + index, std::move(cue));
    return change;
}

CueChange CueList::Remove(int32_t index)
{
    CueChange change = Record(CueChange::Kind::Remove, index);
    change.cue = std::move(cues_[static_cast<size_t>(index)]);
    cues_.erase(cues_.begin() + index);
    return change;
}

CueChange CueList::ChangeCue(int32_t index, CUEARRAY cue)
{
    CueChange change = Record(CueChange::Kind::Update, index);
    change.cue = std::exchange(cues_[static_cast<size_t>(index)], std::move(cue));
    return change;
}

CueChange CueList::ReplaceAll(std::vector<CUEARRAY> cues, std::shared_ptr<const CueListBase> base)
{
    CueChange change = Record(CueChange::Kind::Replace);
    change.cues = std::exchange(cues_, std::move(cues));
    change.base = std::exchange(base_, std::move(base));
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

CueChange CueList::Shift(int64_t offset)
{
    CueChange change = Record(CueChange::Kind::Shift);
    change.begins.reserve(cues_.size());
    for (CUEARRAY& cue : cues_) {
        change.begins.push_back(cue.Begin);
        cue.Begin = static_cast<int32_t>(cue.Begin + offset);
    }
    return change;
}

CueChange CueList::Sort()
{
    CueChange change = Record(CueChange::Kind::Reorder);
    change.order = SortedCueOrder(cues_, codePage_);
    std::vector<size_t> consumed = change.order;
    ApplyCueOrder(cues_, consumed);
    return change;
}

CueChange CueList::Revert(CueChange change)
{
    switch (change.kind) {
    case CueChange::Kind::Insert: return Remove(change.index);
    case CueChange::Kind::Remove: return Insert(change.index, std::move(change.cue));
    case CueChange::Kind::Update: return ChangeCue(change.index, std::move(change.cue));
    case CueChange::Kind::Replace: return ReplaceAll(std::move(change.cues), std::move(change.base));
    case CueChange::Kind::Rate: return SetSampleRate(change.rate);
    case CueChange::Kind::CodePage: return SetCodePage(change.codePage);
    case CueChange::Kind::Shift:
        for (size_t i = 0; i < cues_.size(); ++i) std::swap(cues_[i].Begin, change.begins[i]);
        return change;
    case CueChange::Kind::Reorder: {
        std::vector<size_t> back = Inverse(change.order);
        change.order = back;
        ApplyCueOrder(cues_, back);
        return change;
    }
    }
    return change;
}

}  // namespace ms
