// The edit panel's controls, how they are filled from the selected row, and
// the increment menu of the step buttons.

#include "ui/edit/cue_edit_panel.h"

#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

#include "app/program.h"
#include "ui/edit/step_buttons.h"
#include "ui/common/invalid_field.h"
#include "ui/common/text_codec.h"

namespace ms {
namespace {

constexpr const char* kStepHint = "Increase/decrease (+/-)";
constexpr const char* kStepButtonsHint = "Right-click to set the increment";
constexpr int kTimeFieldMinimumWidth = 56;

QLineEdit* NewTimeField(const char* name, QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setToolTip(QString::fromLatin1(kStepHint));
    field->setMinimumWidth(kTimeFieldMinimumWidth);
    return field;
}

// Compact buttons: the panel fits below the table at the window's designed
// size.
QToolButton* NewButton(const char* name, const char* caption, const char* hint, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setText(QString::fromLatin1(caption));
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(QString::fromLatin1(hint));
    return button;
}

// The type box, label and note show a text field's colour while a cue is
// selected, a button face's otherwise.
void ShowEditable(QWidget& widget, bool editable)
{
    // The colour is read from the application palette, not from the widget's own copy: that copy
    // holds whatever the last call put there, so the text field colour could not be got back from
    // it.
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Base, QApplication::palette().color(editable ? QPalette::Base : QPalette::Button));
    widget.setPalette(palette);
}

void SetFieldText(QLineEdit& field, const QString& text) { field.setText(text); }
void SetFieldText(QComboBox& field, const QString& text) { field.setCurrentText(text); }

}  // namespace

// The order matters: BuildButtons adds to the grid and connects the Set buttons that BuildFields
// creates, and Sync touches controls from both, so it comes last. It leaves the new panel empty,
// with no cue selected and Add as the only enabled button.
CueEditPanel::CueEditPanel(Program& program, QWidget* parent) : QWidget(parent), program_(program)
{
    setObjectName(QStringLiteral("Panel2"));
    BuildFields();
    BuildButtons();
    BuildIncrementMenu();
    Sync(-1, {});
}

void CueEditPanel::BuildFields()
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(2, 2, 2, 2);
    setBegin_ = NewButton("ButtonSetCueBegin", "Begin:", "Set begin to playback position (F9)", this);
    setEnd_ = NewButton("ButtonSetCueEnd", "End:   ", "Set end to playback position (F10)", this);
    begin_ = NewTimeField("EditCueBegin", this);
    end_ = NewTimeField("EditCueEnd", this);
    length_ = NewTimeField("EditCueLength", this);
    stepBegin_ = new StepButtons(QStringLiteral("UpDownCueBegin"), this);
    stepEnd_ = new StepButtons(QStringLiteral("UpDownCueEnd"), this);
    stepLength_ = new StepButtons(QStringLiteral("UpDownCueLength"), this);
    type_ = new QComboBox(this);
    type_->setObjectName(QStringLiteral("ComboBoxCueType"));
    type_->setEditable(true);
    type_->setInsertPolicy(QComboBox::NoInsert);
    // The first item added to an empty box becomes its current text. That happens before the
    // change handler is connected below, so it does not count as typed.
    type_->addItems({QStringLiteral("Basic"), QStringLiteral("Beat"), QStringLiteral("Track"), QStringLiteral("Index")});
    label_ = new QLineEdit(this);
    label_->setObjectName(QStringLiteral("EditCueLabel"));
    note_ = new QLineEdit(this);
    note_->setObjectName(QStringLiteral("EditCueDescription"));

    grid->addWidget(setBegin_, 0, 0);
    grid->addWidget(begin_, 0, 1);
    grid->addWidget(stepBegin_, 0, 2);
    grid->addWidget(setEnd_, 0, 3);
    grid->addWidget(end_, 0, 4);
    grid->addWidget(stepEnd_, 0, 5);
    grid->addWidget(new QLabel(QStringLiteral("Length:"), this), 0, 6);
    grid->addWidget(length_, 0, 7);
    grid->addWidget(stepLength_, 0, 8);
    grid->addWidget(new QLabel(QStringLiteral("Label:"), this), 1, 0);
    grid->addWidget(label_, 1, 1, 1, 5);
    grid->addWidget(new QLabel(QStringLiteral("Type:"), this), 1, 6);
    grid->addWidget(type_, 1, 7, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Note:"), this), 2, 0);
    grid->addWidget(note_, 2, 1, 1, 5);
    for (int column : {1, 4, 7}) grid->setColumnStretch(column, 1);

    for (StepButtons* buttons : {stepBegin_, stepEnd_, stepLength_}) {
        buttons->setToolTip(QString::fromLatin1(kStepButtonsHint));
        buttons->setContextMenuPolicy(Qt::CustomContextMenu);
        // The menu does not exist yet here: the handler reads incrementMenu_ when it runs, after
        // BuildIncrementMenu has set it. The click position comes in the buttons' own coordinates
        // and exec wants screen ones.
        connect(buttons, &QWidget::customContextMenuRequested, this,
                [this, buttons](const QPoint& at) { incrementMenu_->exec(buttons->mapToGlobal(at)); });
    }
    connect(stepBegin_, &StepButtons::stepped, this, [this](bool up) { Step(TimeField::Begin, up); });
    connect(stepEnd_, &StepButtons::stepped, this, [this](bool up) { Step(TimeField::End, up); });
    connect(stepLength_, &StepButtons::stepped, this, [this](bool up) { Step(TimeField::Length, up); });
    // These flags mark text that still has to be stored. The signals also fire when Sync fills the
    // fields; then !updating_ is false and the flag keeps its value. A commit, a revert or a
    // change of cue clears it.
    connect(type_, &QComboBox::currentTextChanged, this, [this] { typeChanged_ |= !updating_; });
    connect(label_, &QLineEdit::textChanged, this, [this] { labelChanged_ |= !updating_; });
    connect(note_, &QLineEdit::textChanged, this, [this] { noteChanged_ |= !updating_; });
    // Enter stores a field as leaving it does, and with it whatever else
    // was typed into the panel and not yet stored.
    for (QLineEdit* field : {label_, note_, type_->lineEdit(), begin_, end_, length_})
        connect(field, &QLineEdit::returnPressed, this, &CueEditPanel::CommitPendingFields);
    // textEdited comes from typing but not from setText, so this handler needs no updating_ check.
    for (TimeField field : {TimeField::Begin, TimeField::End, TimeField::Length})
        connect(TimeEdit(field), &QLineEdit::textEdited, this, [this, field] { TimeTyped(field) = true; });
    for (QWidget* field : std::initializer_list<QWidget*>{begin_, end_, length_, type_, type_->lineEdit(), label_, note_})
        field->installEventFilter(this);
}

void CueEditPanel::BuildButtons()
{
    add_ = NewButton("ButtonAddCue", "Add", "Add cue at playback position (F8)", this);
    duplicate_ = NewButton("ButtonDuplicateCue", "Dup", "Duplicate selected cue (Ins)", this);
    delete_ = NewButton("ButtonDeleteCue", "Del", "Delete selected cue (Del)", this);
    auto* row = new QHBoxLayout;
    row->setSpacing(2);
    for (QToolButton* button : {add_, duplicate_, delete_}) row->addWidget(button, 1);
    // The cast holds because BuildFields installed a QGridLayout. The three buttons share columns
    // 6 to 8 of the last row, beside the note, in equal parts.
    static_cast<QGridLayout*>(layout())->addLayout(row, 2, 6, 1, 3);
    connect(add_, &QToolButton::clicked, this, &CueEditPanel::AddCue);
    connect(duplicate_, &QToolButton::clicked, this, &CueEditPanel::DuplicateCue);
    connect(delete_, &QToolButton::clicked, this, &CueEditPanel::DeleteCue);
    connect(setBegin_, &QToolButton::clicked, this, [this] { SetBoundary(CueBoundary::Begin); });
    connect(setEnd_, &QToolButton::clicked, this, [this] { SetBoundary(CueBoundary::End); });
}

void CueEditPanel::BuildIncrementMenu()
{
    incrementMenu_ = new QMenu(this);
    incrementMenu_->setObjectName(QStringLiteral("PopupMenuCueTimes"));
    // The handlers below keep this reference, so the settings object must stay where it is for as
    // long as the panel lives; loading settings has to fill it in place.
    Settings& settings = program_.workspace.state().settings;
    auto* increments = new QActionGroup(incrementMenu_);
    for (int32_t increment : {1, 10, 100, 1000}) {
        QAction* action = incrementMenu_->addAction(QStringLiteral("+/- %1").arg(increment));
        action->setObjectName(QStringLiteral("PopupMenuCueTimes_%1").arg(increment));
        action->setCheckable(true);
        increments->addAction(action);
        connect(action, &QAction::triggered, this, [&settings, increment] { settings.CueTimesIncrement = increment; });
    }
    incrementMenu_->addSeparator();
    auto* units = new QActionGroup(incrementMenu_);
    for (const char* unit : {"Samples", "Milliseconds", "Frames"}) {
        QAction* action = incrementMenu_->addAction(QString::fromLatin1(unit));
        action->setObjectName(QStringLiteral("PopupMenuCueTimes_") + QString::fromLatin1(unit));
        action->setCheckable(true);
        units->addAction(action);
        connect(action, &QAction::triggered, this, [&settings, unit] { settings.CueTimesUnit = unit; });
    }
    // The ticks follow the settings, which a settings load may have changed.
    connect(incrementMenu_, &QMenu::aboutToShow, this, [this, &settings] {
        for (QAction* action : incrementMenu_->actions()) {
            const QString name = action->objectName();
            // Object names carry the choice: an increment of 100 and the unit Frames tick
            // PopupMenuCueTimes_100 and PopupMenuCueTimes_Frames, and the unnamed separator
            // matches neither. setChecked does not emit triggered, so refreshing the ticks writes
            // nothing back. An object name changed where the actions are built must change here
            // too.
            action->setChecked(name == QStringLiteral("PopupMenuCueTimes_%1").arg(settings.CueTimesIncrement) ||
                               name == QStringLiteral("PopupMenuCueTimes_") + ToQString(settings.CueTimesUnit));
        }
    });
}

void CueEditPanel::Sync(int32_t cue, const CueTableRow& cells)
{
    // A call made while a fill is running is dropped. Were it let through, it would clear
    // updating_ at its end and the rest of the outer fill would count as typed text.
    if (updating_) return;
    updating_ = true;
    // Another cue drops what was typed for the last one; the same cue keeps
    // it: storing one field refills the panel, and text typed into another
    // and not yet stored must still be there to be stored.
    if (cue != cue_) ForgetTypedText();
    cue_ = cue;
    // Fields are filled independently. With a label typed but not stored, storing the note clears
    // noteChanged_ first, so a refill for the same cue replaces the note and leaves the label.
    const auto fill = [](auto& field, bool typed, const std::string& cell) {
        if (!typed) SetFieldText(*field, ToQString(cell));
    };
    fill(type_, typeChanged_, Cell(cells, CueColumn::Type));
    fill(begin_, TimeTyped(TimeField::Begin), Cell(cells, CueColumn::Begin));
    fill(end_, TimeTyped(TimeField::End), Cell(cells, CueColumn::End));
    fill(length_, TimeTyped(TimeField::Length), Cell(cells, CueColumn::Length));
    fill(label_, labelChanged_, Cell(cells, CueColumn::Label));
    fill(note_, noteChanged_, Cell(cells, CueColumn::Note));
    for (TimeField field : {TimeField::Begin, TimeField::End, TimeField::Length})
        if (!TimeTyped(field)) MarkTimeInvalid(field, false);
    SetEnabledForCue(cue >= 0);
    // Cleared before the signal, so that whatever synced sets off is handled as usual, a further
    // Sync included.
    updating_ = false;
    emit synced();
}

// Clears only the flags; the text itself is overwritten by the fill that follows in Sync.
// beginChanged_ and endOrLengthChanged_ stay, since they stand for steps whose table rendering is
// still due when the field is left.
void CueEditPanel::ForgetTypedText()
{
    typeChanged_ = labelChanged_ = noteChanged_ = false;
    for (TimeField field : {TimeField::Begin, TimeField::End, TimeField::Length}) TimeTyped(field) = false;
}

// Disabling the field that has the focus makes it lose it, so FieldLeft can run in the middle of
// this loop, while Sync still has updating_ set.
void CueEditPanel::SetEnabledForCue(bool cueSelected)
{
    for (QWidget* control : std::initializer_list<QWidget*>{type_, begin_, end_, length_, label_, note_, stepBegin_,
                                                           stepEnd_, stepLength_, duplicate_, delete_})
        control->setEnabled(cueSelected);
    // The Set buttons take the playback position, so they need playable audio besides a cue. The
    // state is read only here: after AudioPlayable changes, the buttons follow with the next Sync.
    const bool playable = cueSelected && program_.workspace.state().AudioPlayable;
    setBegin_->setEnabled(playable);
    setEnd_->setEnabled(playable);
    add_->setEnabled(true);
    for (QWidget* field : std::initializer_list<QWidget*>{type_, label_, note_, begin_, end_, length_})
        ShowEditable(*field, cueSelected);
}

QLineEdit* CueEditPanel::TimeEdit(TimeField field) const
{
    return field == TimeField::Begin ? begin_ : field == TimeField::End ? end_ : length_;
}

// Reads the cue itself instead of the table's cells. Step relies on this: it changes the list at
// once but leaves the table's rendering until the field is left.
void CueEditPanel::ShowCueTimes(int32_t index)
{
    const WorkingState& state = program_.workspace.state();
    if (index < 0 || index >= state.CueCount()) return;
    const CUEARRAY& cue = state.CueArray()[static_cast<size_t>(index)];
    const CueFormatter formatter(program_.workspace.CurrentRenderContext());
    // A cue that is no range counts as length 0, so its end equals its begin. For a range with
    // Begin 1000 and Length 500 the end shown is that of 1500.
    const int64_t length = cue.IsRange() ? cue.Length : 0;
    const QSignalBlocker blockBegin(begin_), blockEnd(end_), blockLength(length_);
    begin_->setText(ToQString(formatter.Time(cue.Begin)));
    end_->setText(ToQString(formatter.Time(cue.Begin + length)));
    length_->setText(ToQString(formatter.Time(length)));
    for (TimeField field : {TimeField::Begin, TimeField::End, TimeField::Length}) {
        TimeTyped(field) = false;
        MarkTimeInvalid(field, false);
    }
}

void CueEditPanel::MarkTimeInvalid(TimeField field, bool invalid)
{
    MarkFieldInvalid(*TimeEdit(field), invalid);
}

}  // namespace ms
