#pragma once
// The edit panel below the cue table: the selected cue's begin, end and
// length with their Set buttons and step buttons, its type, label and note,
// and the Add, Dup and Del buttons. A step is stored at once and the views
// are rebuilt when the field is left. A time typed in the display format,
// and the type, label and note, are stored on Enter or when their field is
// left (or before any other edit runs); Escape puts back the stored value.

#include <QWidget>
#include <cstdint>
#include <optional>

#include "app/cue_edit_commands.h"
#include "core/cue_formatter.h"

class QComboBox;
class QLineEdit;
class QMenu;
class QToolButton;

namespace ms {

class Program;
class StepButtons;

class CueEditPanel : public QWidget {
    Q_OBJECT
public:
    explicit CueEditPanel(Program& program, QWidget* parent = nullptr);

    // Fills and enables the panel from the table row of `cue` (0-based, -1
    // when no cue is selected); `cells` are that row's cells as shown. While
    // the cue stays the same, a field holding typed text not yet stored keeps it.
    void Sync(int32_t cue, const CueTableRow& cells);
    int32_t selectedCue() const { return cue_; }
    // Refills the three time fields from the cue at `index`.
    void ShowCueTimes(int32_t index);
    // Stores what was typed into any field and not yet stored, one step each.
    void CommitPendingFields();
    QMenu* incrementMenu() const { return incrementMenu_; }

    // The panel's buttons, also run by the table's menu and the keys.
    void AddCue();
    void DuplicateCue();
    void DeleteCue();
    void SetBoundary(CueBoundary boundary);

signals:
    // The panel was filled; its buttons may have changed their state.
    void synced();
    // The label or the note field took (true) or left the focus: blanks
    // typed there must not reach the player's Space key.
    void textFieldFocused(bool focused);
    // The fields should show the selected cue's row again.
    void refillRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Escape: the field shows the stored value again; false when nothing was typed.
    bool RevertField(CueField field);
    enum class TimeField { Begin, End, Length };

    void BuildFields();
    void BuildButtons();
    void BuildIncrementMenu();
    void SetEnabledForCue(bool cueSelected);
    void ForgetTypedText();
    void Step(TimeField field, bool up);
    void FieldLeft(QObject* field);
    void CommitField(CueField field);
    void CommitTime(TimeField field);
    // A typed time that is no time shows red until it is stored or refilled.
    void MarkTimeInvalid(TimeField field, bool invalid);
    bool& TimeTyped(TimeField field) { return timeTyped_[static_cast<int>(field)]; }
    std::optional<TimeField> TimeFieldOf(const QObject* widget) const;
    QLineEdit* TimeEdit(TimeField field) const;

    Program& program_;
    int32_t cue_ = -1;
    // Set while the panel is filled, so that fill-ins are not taken for
    // changes of the person.
    bool updating_ = false;
    bool beginChanged_ = false;
    bool endOrLengthChanged_ = false;
    bool typeChanged_ = false;
    bool labelChanged_ = false;
    bool noteChanged_ = false;
    // Text typed into the begin, end and length fields, not yet stored.
    bool timeTyped_[3] = {false, false, false};

    QToolButton* setBegin_ = nullptr;
    QToolButton* setEnd_ = nullptr;
    QLineEdit* begin_ = nullptr;
    QLineEdit* end_ = nullptr;
    QLineEdit* length_ = nullptr;
    StepButtons* stepBegin_ = nullptr;
    StepButtons* stepEnd_ = nullptr;
    StepButtons* stepLength_ = nullptr;
    QComboBox* type_ = nullptr;
    QLineEdit* label_ = nullptr;
    QLineEdit* note_ = nullptr;
    QToolButton* add_ = nullptr;
    QToolButton* duplicate_ = nullptr;
    QToolButton* delete_ = nullptr;
    QMenu* incrementMenu_ = nullptr;
};

}  // namespace ms
