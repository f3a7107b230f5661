#include "ui/list_history.h"

#include <QUndoStack>
#include <utility>
#include <vector>

#include "app/workspace.h"
#include "ui/text_codec.h"

namespace ms {

// One step in the stack. Below the stack's index its records put the step
// back; above it they put it forward again.
class ListHistory::StepCommand : public QUndoCommand {
public:
    StepCommand(ListHistory& history, ListStep step, int rowBefore, int rowAfter)
        : history_(history), step_(std::move(step)), rowBefore_(rowBefore), rowAfter_(rowAfter)
    {
        setText(ToQString(step_.name));
        Count();
    }
    ~StepCommand() override { history_.bytes_ -= bytes_; }

    // The first redo comes with the push: the list already shows the step.
    void redo() override { Move(std::exchange(pushed_, false) ? -1 : rowAfter_); }
    void undo() override { Move(rowBefore_); }
    int id() const override { return step_.merge.field == StepMerge::Field::None ? -1 : 1; }
    bool mergeWith(const QUndoCommand* other) override
    {
        const auto* next = static_cast<const StepCommand*>(other);
        // A place where the list counts as unedited keeps its state.
        if (history_.rebuilding_ || next->step_.merge != step_.merge ||
            history_.unedited_.contains(history_.stack_->index()))
            return false;
        // This step's records already hold the cue as it was before the
        // first of the merged steps.
        rowAfter_ = next->rowAfter_;
        return true;
    }

    ListStep TakeStep() { return std::move(step_); }
    int rowBefore() const { return rowBefore_; }
    int rowAfter() const { return rowAfter_; }
    size_t bytes() const { return bytes_; }

private:
    void Move(int row)
    {
        if (row < 0 || history_.rebuilding_) return;
        history_.Revert(step_, row);
        Count();
    }
    void Count()
    {
        history_.bytes_ -= bytes_;
        bytes_ = sizeof(*this) + step_.Bytes();
        history_.bytes_ += bytes_;
    }

    ListHistory& history_;
    ListStep step_;
    int rowBefore_;
    int rowAfter_;
    bool pushed_ = true;
    size_t bytes_ = 0;
};

ListHistory::ListHistory(Workspace& workspace, std::function<int()> selectedRow, std::function<void(int)> selectRow,
                         QObject* parent)
    : QObject(parent),
      workspace_(workspace),
      selectedRow_(std::move(selectedRow)),
      selectRow_(std::move(selectRow)),
      stack_(new QUndoStack(this))
{
    stack_->setObjectName(QStringLiteral("ListHistory"));
    connect(stack_, &QUndoStack::indexChanged, this, &ListHistory::SyncEditedMark);
}

// The commands count their bytes here as they go.
ListHistory::~ListHistory()
{
    delete stack_;
}

void ListHistory::ChangeSeen()
{
    if (busy_ || stepOpen_) return;
    rowBefore_ = selectedRow_();
    stepOpen_ = true;
}

void ListHistory::Push(ListStep step)
{
    const int rowBefore = stepOpen_ ? rowBefore_ : selectedRow_();
    stepOpen_ = false;
    const bool unedited = step.unedited;
    // Places beyond this one belonged to steps the push discards.
    unedited_.erase(unedited_.upper_bound(stack_->index()), unedited_.end());
    busy_ = true;
    stack_->push(new StepCommand(*this, std::move(step), rowBefore, selectedRow_()));
    if (unedited) MarkUnedited();
    busy_ = false;
    DropOldest();
    SyncEditedMark();
}

// A save or write makes older unedited places edited (the file no longer
// holds them); at a place that is unedited already it changes nothing.
void ListHistory::EditedSet(bool edited)
{
    if (busy_ || edited || unedited_.contains(stack_->index())) return;
    unedited_.clear();
    MarkUnedited();
    SyncEditedMark();
}

void ListHistory::MarkUnedited()
{
    unedited_.insert(stack_->index());
    stack_->setClean();
}

void ListHistory::Revert(ListStep& step, int row)
{
    busy_ = true;
    step = workspace_.RevertStep(std::move(step));
    selectRow_(row);
    busy_ = false;
    workspace_.RenderCueList(true);
}

void ListHistory::SyncEditedMark()
{
    if (busy_) return;
    const bool edited = !unedited_.contains(stack_->index());
    if (workspace_.state().CueListEdited != edited) workspace_.SetCueListEdited(edited);
}

// QUndoStack cannot drop its oldest commands once it holds some, so the
// history is rebuilt without them: the newer steps move into new commands,
// which take their places silently. Down to three quarters of the limit, so
// that rebuilding stays rare.
void ListHistory::DropOldest()
{
    if (bytes_ <= limit_) return;
    const int count = stack_->count();
    const int index = stack_->index();
    const auto command = [this](int i) { return const_cast<StepCommand*>(static_cast<const StepCommand*>(stack_->command(i))); };
    size_t left = bytes_;
    int drop = 0;
    while (drop < index - 1 && left > limit_ / 4 * 3) left -= command(drop++)->bytes();
    if (drop == 0) return;

    struct Kept {
        ListStep step;
        int rowBefore, rowAfter;
    };
    std::vector<Kept> kept;
    for (int i = drop; i < count; ++i) kept.push_back({command(i)->TakeStep(), command(i)->rowBefore(), command(i)->rowAfter()});
    busy_ = rebuilding_ = true;
    stack_->clear();
    for (Kept& step : kept) stack_->push(new StepCommand(*this, std::move(step.step), step.rowBefore, step.rowAfter));
    std::set<int> unedited;
    for (int place : unedited_)
        if (place >= drop) unedited.insert(place - drop);
    unedited_ = std::move(unedited);
    if (unedited_.empty()) {
        stack_->resetClean();
    } else {
        stack_->setIndex(*unedited_.rbegin());
        stack_->setClean();
    }
    stack_->setIndex(index - drop);
    busy_ = rebuilding_ = false;
}

}  // namespace ms
