#include "app/list_history.h"

#include <utility>

namespace ms {

namespace {

const std::string kNoName;

}  // namespace

void ListHistory::Push(ListStep step, int rowBefore, int rowAfter)
{
    // Places beyond this one belonged to the steps the push discards.
    while (steps_.size() > index_) {
        bytes_ -= steps_.back().bytes;
        steps_.pop_back();
    }
    unedited_.erase(unedited_.upper_bound(index_), unedited_.end());
    held_.reset();
    if (MergesWith(step)) {
        // The older step's records already hold the cue as it was before
        // the first of the merged steps.
        steps_.back().rowAfter = rowAfter;
        return;
    }
    const bool unedited = step.unedited;
    steps_.push_back({std::move(step), rowBefore, rowAfter, 0});
    Count(steps_.back());
    ++index_;
    if (unedited) unedited_.insert(index_);
    DropOldest();
}

bool ListHistory::MergesWith(const ListStep& step) const
{
    // A place where the list counts as unedited keeps its state.
    return index_ > 0 && step.merge.field != StepMerge::Field::None && !step.unedited &&
           steps_.back().step.merge == step.merge && !unedited_.contains(index_);
}

const std::string& ListHistory::UndoName() const
{
    return CanUndo() ? steps_[index_ - 1].step.name : kNoName;
}

const std::string& ListHistory::RedoName() const
{
    return CanRedo() ? steps_[index_].step.name : kNoName;
}

std::optional<int> ListHistory::Undo(const Revert& revert)
{
    if (!CanUndo()) return std::nullopt;
    Entry& entry = steps_[--index_];
    entry.step = revert(std::move(entry.step));
    Count(entry);
    held_.reset();
    return entry.rowBefore;
}

std::optional<int> ListHistory::Redo(const Revert& revert)
{
    if (!CanRedo()) return std::nullopt;
    Entry& entry = steps_[index_++];
    entry.step = revert(std::move(entry.step));
    Count(entry);
    held_.reset();
    return entry.rowAfter;
}

bool ListHistory::Edited() const
{
    return held_ ? *held_ : !unedited_.contains(index_);
}

void ListHistory::Saved()
{
    held_.reset();
    // At a place that is unedited already the file holds what it held.
    if (unedited_.contains(index_)) return;
    unedited_ = {index_};
}

void ListHistory::StartAnew(bool listEmpty)
{
    const bool edited = Edited();
    steps_.clear();
    bytes_ = 0;
    index_ = 0;
    unedited_.clear();
    if (listEmpty) unedited_.insert(0);
    held_ = edited;
}

void ListHistory::SetLimit(size_t bytes)
{
    limit_ = bytes;
    DropOldest();
}

void ListHistory::Count(Entry& entry)
{
    bytes_ -= entry.bytes;
    entry.bytes = sizeof(Entry) + entry.step.Bytes();
    bytes_ += entry.bytes;
}

// Down to three quarters of the limit, so that dropping stays rare; the
// step just taken always stays undoable.
void ListHistory::DropOldest()
{
    if (bytes_ <= limit_) return;
    size_t dropped = 0;
    while (dropped + 1 < index_ && bytes_ > limit_ / 4 * 3) {
        bytes_ -= steps_.front().bytes;
        steps_.pop_front();
        ++dropped;
    }
    if (dropped == 0) return;
    index_ -= dropped;
    std::set<size_t> unedited;
    for (size_t place : unedited_)
        if (place >= dropped) unedited.insert(place - dropped);
    unedited_ = std::move(unedited);
}

}  // namespace ms
