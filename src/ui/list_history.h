#pragma once
// The window's undo history of the list: each finished step becomes one
// command of a QUndoStack, which puts the step back (undo) or forward
// (redo) through the workspace and restores the table row that was
// selected. Consecutive steps of the same field of the same cue merge. The
// edited mark is clear exactly at the places of the history where the list
// was read, loaded or generated (each stays such a place until the list is
// saved or written) and where it was last saved or written; the stack's
// clean state is the newest of them. The history keeps at most
// kHistoryBytes, dropping its oldest steps beyond that.

#include <QObject>
#include <cstddef>
#include <functional>
#include <set>

#include "app/list_step.h"

class QUndoStack;

namespace ms {

class Workspace;

inline constexpr size_t kHistoryBytes = size_t{64} << 20;

class ListHistory : public QObject {
    Q_OBJECT
public:
    // `selectedRow` tells the table's selected row, `selectRow` selects one.
    ListHistory(Workspace& workspace, std::function<int()> selectedRow, std::function<void(int)> selectRow,
                QObject* parent = nullptr);
    ~ListHistory() override;

    QUndoStack* stack() const { return stack_; }
    // The list is about to change (or has just changed) for a step not yet
    // finished: the first call of a step remembers the selected row.
    void ChangeSeen();
    // A finished step, already shown.
    void Push(ListStep step);
    // The app set the edited mark; false (the list was saved or written)
    // makes the list as it is now the one unedited place, unless it is one
    // already.
    void EditedSet(bool edited);
    // What the steps in the history keep in memory.
    size_t Bytes() const { return bytes_; }
    void SetLimit(size_t bytes) { limit_ = bytes; }

private:
    class StepCommand;
    friend class StepCommand;

    void Revert(ListStep& step, int row);
    void SyncEditedMark();
    void DropOldest();
    void MarkUnedited();

    Workspace& workspace_;
    std::function<int()> selectedRow_;
    std::function<void(int)> selectRow_;
    QUndoStack* stack_;
    int rowBefore_ = -1;
    bool stepOpen_ = false;
    // Set while the history itself changes the list or the stack.
    bool busy_ = false;
    // Set while the stack is rebuilt: its commands only take their places.
    bool rebuilding_ = false;
    size_t bytes_ = 0;
    // The stack indices at which the list counts as unedited.
    std::set<int> unedited_{0};
    size_t limit_ = kHistoryBytes;
};

}  // namespace ms
