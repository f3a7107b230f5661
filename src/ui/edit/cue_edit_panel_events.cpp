// What the edit panel does with the person's clicks, keys and focus
// changes: steps, commits of changed fields, and the edit buttons.

#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

#include "app/program.h"
#include "ui/edit/cue_edit_panel.h"
#include "ui/edit/step_buttons.h"
#include "ui/common/text_codec.h"

namespace ms {

bool CueEditPanel::eventFilter(QObject* watched, QEvent* event)
{
    // FocusOut also comes when the window is deactivated or a popup opens, so typed text is stored
    // then too.
    if (event->type() == QEvent::FocusOut) {
        FieldLeft(watched);
    } else if (event->type() == QEvent::FocusIn && (watched == label_ || watched == note_)) {
        emit textFieldFocused(true);
    } else if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
               (watched == label_ || watched == note_ || watched == type_->lineEdit())) {
        return RevertField(watched == label_ ? CueField::Label : watched == note_ ? CueField::Note : CueField::Type);
    } else if (const std::optional<TimeField> time = TimeFieldOf(watched); time && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // The flag goes first: Sync would leave a field marked as typed untouched. With nothing
        // typed, Escape falls through to the test below and is passed on.
        if (key == Qt::Key_Escape && TimeTyped(*time)) {
            TimeTyped(*time) = false;
            emit refillRequested();
            return true;
        }
        if (key != Qt::Key_Up && key != Qt::Key_Down) return false;
        Step(*time, key == Qt::Key_Up);
        return true;
    }
    return false;
}

std::optional<CueEditPanel::TimeField> CueEditPanel::TimeFieldOf(const QObject* widget) const
{
    if (widget == begin_) return TimeField::Begin;
    if (widget == end_) return TimeField::End;
    if (widget == length_) return TimeField::Length;
    return std::nullopt;
}

void CueEditPanel::Step(TimeField field, bool up)
{
    if (cue_ < 0) return;
    // A typed time is where the step starts from.
    if (TimeTyped(field)) CommitTime(field);
    QLineEdit* edit = TimeEdit(field);
    // The step buttons work on their field, so that field takes the focus: leaving it later is
    // what makes FieldLeft render the table. A panel field that loses the focus here is committed
    // by FieldLeft before the step.
    if (!edit->hasFocus()) edit->setFocus(Qt::OtherFocusReason);
    const WorkingState& state = program_.workspace.state();
    const int32_t step =
        CueTimeStep(state.settings.CueTimesIncrement, state.settings.CueTimesUnit, state.ListSampleRate());
    const StepDirection direction = up ? StepDirection::Up : StepDirection::Down;
    // End and length are two views of one value, since the end shown is begin plus length, so both
    // step through StepCueEnd.
    const bool changed = field == TimeField::Begin ? program_.editing.StepCueBegin(cue_, direction, step)
                                                   : program_.editing.StepCueEnd(cue_, direction, step);
    // Only the three time fields are refreshed; the table waits for FieldLeft, so a run of steps
    // in one field costs one rendering.
    if (changed) ShowCueTimes(cue_);
    (field == TimeField::Begin ? beginChanged_ : endOrLengthChanged_) = true;
}

void CueEditPanel::FieldLeft(QObject* field)
{
    if (field == label_ || field == note_) emit textFieldFocused(false);
    if (const std::optional<TimeField> time = TimeFieldOf(field)) {
        if (TimeTyped(*time)) return CommitTime(*time);
        bool& changed = field == begin_ ? beginChanged_ : endOrLengthChanged_;
        if (!changed) return;
        changed = false;
        program_.workspace.RenderCueList(true);
        return;
    }
    if (field == type_) CommitField(CueField::Type);
    if (field == label_) CommitField(CueField::Label);
    if (field == note_) CommitField(CueField::Note);
}

void CueEditPanel::CommitTime(TimeField field)
{
    if (!TimeTyped(field) || cue_ < 0) return;
    // Indexed by TimeField, so the order must match that enum: Begin, End, Length.
    static constexpr CueTimeField kFields[] = {CueTimeField::Begin, CueTimeField::End, CueTimeField::Length};
    // Cleared first, so that the refill after the store shows the time as stored.
    TimeTyped(field) = false;
    const TypedTimeResult result = program_.editing.StoreTypedCueTime(cue_, kFields[static_cast<int>(field)],
                                                                      FromQString(TimeEdit(field)->text()));
    if (result == TypedTimeResult::NotATime) {
        // Marked as typed again, so that a refill for the same cue keeps the text and the next
        // commit tries it anew.
        TimeTyped(field) = true;
        return MarkTimeInvalid(field, true);
    }
    (field == TimeField::Begin ? beginChanged_ : endOrLengthChanged_) = false;
}

void CueEditPanel::CommitField(CueField field)
{
    bool& changed = field == CueField::Type ? typeChanged_ : field == CueField::Label ? labelChanged_ : noteChanged_;
    if (!changed) return;
    // Cleared before storing: the store can refill the panel, and Sync skips a field whose flag is
    // still set.
    changed = false;
    const QString text = field == CueField::Type    ? type_->currentText()
                         : field == CueField::Label ? label_->text()
                                                    : note_->text();
    // A text that stores nothing new (a type name outside the list for a
    // cue that is "Basic" already) still shows what the cue holds.
    if (!program_.editing.StoreCueField(cue_, field, FromQString(text))) emit refillRequested();
}

bool CueEditPanel::RevertField(CueField field)
{
    bool& changed = field == CueField::Type ? typeChanged_ : field == CueField::Label ? labelChanged_ : noteChanged_;
    // With nothing typed, false lets eventFilter pass Escape on to whoever else wants it.
    if (!changed) return false;
    changed = false;
    emit refillRequested();
    return true;
}

void CueEditPanel::CommitPendingFields()
{
    for (CueField field : {CueField::Type, CueField::Label, CueField::Note}) CommitField(field);
    for (TimeField field : {TimeField::Begin, TimeField::End, TimeField::Length}) CommitTime(field);
}

void CueEditPanel::AddCue()
{
    // A click on a tool button does not take the focus, so the field typed into has not been left
    // and its text is stored here first.
    CommitPendingFields();
    program_.editing.AddCueAtPlayback();
}

void CueEditPanel::DuplicateCue()
{
    CommitPendingFields();
    // The table's menu and the keys call this without a click, so the button's enabled state is
    // checked here. It is read after the commits, which may have refilled the panel.
    if (duplicate_->isEnabled()) program_.editing.DuplicateCue(cue_);
}

void CueEditPanel::DeleteCue()
{
    CommitPendingFields();
    if (delete_->isEnabled()) program_.editing.DeleteCue(cue_);
}

void CueEditPanel::SetBoundary(CueBoundary boundary)
{
    CommitPendingFields();
    // Tested after the commits too; without playable audio both Set buttons are off, so a key
    // press does nothing but store typed text.
    if ((boundary == CueBoundary::Begin ? setBegin_ : setEnd_)->isEnabled())
        program_.editing.SetCueBoundary(cue_, boundary);
}

}  // namespace ms
