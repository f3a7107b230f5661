/*
 * Lets a display format be edited in fields and stored under preset names. SetValues copies the
 * presets and the format in, and each show rebuilds the preset box from that copy, so it has to be
 * called before the dialog is shown. Choosing a preset loads it into the fields; Add either stores
 * a newly typed name at once or starts a name entry, which the event filter ends on Enter, Escape
 * or loss of focus. Busy marks that pending state. Values hands back the fields, the presets and
 * whether OK was pressed.
 */
#include "ui/dialogs/display_format_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "settings/settings.h"
#include "ui/dialogs/dialog_centre.h"
#include "ui/common/setting_colors.h"
#include "ui/common/text_codec.h"
#include "ui/window/widget_names.h"

namespace ms {
namespace {

// These three tables and the two spin box arrays share one index, so their order must stay the
// same: index 2 is seconds in all of them.
constexpr const char* kUnits[5] = {"Hrs", "Min", "Sec", "Frm", "Smp"};
// Pointers to members let one loop copy all five counts between the format and the spin boxes.
constexpr int32_t DISPLAYFORMAT::*kLeading[5] = {
    &DISPLAYFORMAT::FormatTimeLeadingDigitsHrs, &DISPLAYFORMAT::FormatTimeLeadingDigitsMin,
    &DISPLAYFORMAT::FormatTimeLeadingDigitsSec, &DISPLAYFORMAT::FormatTimeLeadingDigitsFrm,
    &DISPLAYFORMAT::FormatTimeLeadingDigitsSmp};
constexpr int32_t DISPLAYFORMAT::*kFractional[5] = {
    &DISPLAYFORMAT::FormatTimeFractionalDigitsHrs, &DISPLAYFORMAT::FormatTimeFractionalDigitsMin,
    &DISPLAYFORMAT::FormatTimeFractionalDigitsSec, &DISPLAYFORMAT::FormatTimeFractionalDigitsFrm,
    &DISPLAYFORMAT::FormatTimeFractionalDigitsSmp};

// Everything but the name: what makes two formats look the same.
bool SameLook(DISPLAYFORMAT a, DISPLAYFORMAT b)
{
    // Both formats were passed by value, so only copies lose their names.
    a.FormatName.clear();
    b.FormatName.clear();
    return a == b;
}

QPushButton* DefaultButton(const char* name)
{
    return Named(new QPushButton(QStringLiteral("Default")), name);
}

QLineEdit* Field(const char* name)
{
    auto* edit = Named(new QLineEdit, name);
    edit->setMinimumWidth(360);
    return edit;
}

}  // namespace

// The Build methods create the controls that ShowFormat writes to, so all of them have to run
// before it.
TFormDisplayFormat::TFormDisplayFormat(MessageAsker ask, QWidget* parent) : QDialog(parent), ask_(std::move(ask))
{
    setObjectName(QStringLiteral("FormDisplayFormat"));
    setWindowTitle(QStringLiteral("Define display format"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(BuildPresetRow());
    layout->addLayout(BuildTemplates());
    layout->addLayout(BuildDigits());
    layout->addLayout(BuildButtons());
    layout->setSizeConstraint(QLayout::SetFixedSize);
    ShowFormat(DISPLAYFORMAT{});
}

QLayout* TFormDisplayFormat::BuildPresetRow()
{
    ComboBoxPresets = Named(new QComboBox, "ComboBoxPresets");
    // Has to come before the event filters: the line edit exists only once the box is editable.
    ComboBoxPresets->setEditable(true);
    // Without this, Enter in the box would add the typed text to the list with no preset behind
    // it.
    ComboBoxPresets->setInsertPolicy(QComboBox::NoInsert);
    ComboBoxPresets->setMinimumWidth(240);
    // The box keeps the focus for its text field and hands it key and focus
    // events directly, so both are watched.
    ComboBoxPresets->installEventFilter(this);
    ComboBoxPresets->lineEdit()->installEventFilter(this);
    ColourPresetBox(false);
    ButtonAdd = Named(new QPushButton(QStringLiteral("Add")), "ButtonAdd");
    ButtonDelete = Named(new QPushButton(QStringLiteral("Delete")), "ButtonDelete");
    // This signal comes only from a choice the user makes, not from index changes in code, so
    // refilling the box loads no preset into the fields.
    connect(ComboBoxPresets, &QComboBox::activated, this, &TFormDisplayFormat::ComboBoxPresetsSelect);
    connect(ButtonAdd, &QPushButton::clicked, this, &TFormDisplayFormat::ButtonAddClick);
    connect(ButtonDelete, &QPushButton::clicked, this, &TFormDisplayFormat::DeletePreset);
    auto* row = new QHBoxLayout;
    row->addWidget(Caption("Presets:"));
    row->addWidget(ComboBoxPresets, 1);
    row->addWidget(ButtonAdd);
    row->addWidget(ButtonDelete);
    return row;
}

// Creates all template fields first, then places them in one grid: the cue templates take rows 0
// to 3, the header, footer and time rows 4 to 10. The widgets get the dialog as parent when the
// constructor adds the grid to its layout.
QLayout* TFormDisplayFormat::BuildTemplates()
{
    auto* grid = new QGridLayout;
    EditFormatRanges = Field("EditFormatRanges");
    EditFormatPoints = Field("EditFormatPoints");
    EditSeparator = Named(new QLineEdit, "EditSeparator");
    CheckBoxHeader = Named(new QCheckBox(QStringLiteral("Header:")), "CheckBoxHeader");
    EditFormatHeader = Field("EditFormatHeader");
    CheckBoxSummary = Named(new QCheckBox(QStringLiteral("Footer:")), "CheckBoxSummary");
    EditFormatSummary = Field("EditFormatSummary");
    EditFormatTime = Field("EditFormatTime");
    AddCueTemplateRows(grid);
    AddFrameAndTimeRows(grid);
    return grid;
}

void TFormDisplayFormat::AddDefaultButton(QGridLayout* grid, int row, const char* name, std::function<void()> reset)
{
    QPushButton* button = DefaultButton(name);
    // With the dialog as context object the connection ends with it, so the callbacks may capture
    // `this`.
    connect(button, &QPushButton::clicked, this, std::move(reset));
    grid->addWidget(button, row, 2);
}

void TFormDisplayFormat::AddCueTemplateRows(QGridLayout* grid)
{
    grid->addWidget(Caption("Cue ranges:"), 0, 0);
    grid->addWidget(EditFormatRanges, 0, 1);
    // Cue ranges and cue points share the one separator field, so either of their Default buttons
    // resets it too, which also affects the other template.
    AddDefaultButton(grid, 0, "ButtonDefaultRanges", [this] {
        EditFormatRanges->setText(QString::fromLatin1(kDefaultFormatRanges));
        EditSeparator->setText(QString::fromLatin1(kDefaultFormatSeparator));
    });
    grid->addWidget(Caption("Cue points:"), 1, 0);
    grid->addWidget(EditFormatPoints, 1, 1);
    AddDefaultButton(grid, 1, "ButtonDefaultPoints", [this] {
        EditFormatPoints->setText(QString::fromLatin1(kDefaultFormatPoints));
        EditSeparator->setText(QString::fromLatin1(kDefaultFormatSeparator));
    });
    grid->addWidget(Caption("Variables: %cue, %begin, %end, %length, %label, %note, %type, %nl = newline,"), 2, 1);
    auto* separatorRow = new QHBoxLayout;
    separatorRow->addWidget(Caption("%tab = tab, %sep = "));
    separatorRow->addWidget(EditSeparator);
    separatorRow->addWidget(Caption("(displayed only if %note is not empty)"));
    separatorRow->addStretch();
    grid->addLayout(separatorRow, 3, 1);
}

void TFormDisplayFormat::AddFrameAndTimeRows(QGridLayout* grid)
{
    // The check box only records whether the header is enabled; its text stays editable and is
    // kept in the format either way. The footer works alike.
    grid->addWidget(CheckBoxHeader, 4, 0);
    grid->addWidget(EditFormatHeader, 4, 1);
    AddDefaultButton(grid, 4, "ButtonDefaultHeader",
                     [this] { EditFormatHeader->setText(QString::fromLatin1(kDefaultFormatHeader)); });
    grid->addWidget(CheckBoxSummary, 5, 0);
    grid->addWidget(EditFormatSummary, 5, 1);
    AddDefaultButton(grid, 5, "ButtonDefaultSummary",
                     [this] { EditFormatSummary->setText(QString::fromLatin1(kDefaultFormatSummary)); });
    grid->addWidget(Caption("Variables: %cues = # of cues, %ranges = # of cue ranges, %points = # of cue points,"), 6, 1);
    grid->addWidget(Caption("%time = total time of ranges, %file = filename, %perf = performer, %title = album title,"), 7, 1);
    grid->addWidget(Caption("%nl = newline, %tab = tab"), 8, 1);
    grid->addWidget(Caption("Time format:"), 9, 0);
    grid->addWidget(EditFormatTime, 9, 1);
    AddDefaultButton(grid, 9, "ButtonDefaultTime",
                     [this] { EditFormatTime->setText(QString::fromLatin1(kDefaultFormatTime)); });
    grid->addWidget(Caption("Variables: %h = hours, %m = minutes, %s = seconds, %f = frames, %p = samples"), 10, 1);
}

QLayout* TFormDisplayFormat::BuildDigits()
{
    auto* grid = new QGridLayout;
    grid->addWidget(Caption("Leading digits:"), 1, 0);
    grid->addWidget(Caption("Fractional digits:"), 2, 0);
    for (int unit = 0; unit < 5; ++unit) {
        const QString suffix = QString::fromLatin1(kUnits[unit]);
        auto* leading = new QSpinBox;
        leading->setObjectName(QStringLiteral("CSpinEditLeadingDigits") + suffix);
        // Leading digits start at 1 and fractional digits at 0. A count outside the range is
        // clamped when shown, so a stored 12 appears as 10 and is read back by ControlsFormat as
        // 10.
        leading->setRange(1, 10);
        auto* fractional = new QSpinBox;
        fractional->setObjectName(QStringLiteral("CSpinEditFractionalDigits") + suffix);
        fractional->setRange(0, 10);
        grid->addWidget(new QLabel(suffix), 0, unit + 1, Qt::AlignCenter);
        grid->addWidget(leading, 1, unit + 1);
        grid->addWidget(fractional, 2, unit + 1);
        leadingDigits_[static_cast<size_t>(unit)] = leading;
        fractionalDigits_[static_cast<size_t>(unit)] = fractional;
    }
    // The units fill columns 1 to 5; the empty column 6 takes up the spare width and keeps the
    // spin boxes together on the left.
    grid->setColumnStretch(6, 1);
    return grid;
}

QLayout* TFormDisplayFormat::BuildButtons()
{
    ButtonOK = Named(new QPushButton(QStringLiteral("&OK")), "ButtonOK");
    ButtonOK->setDefault(true);
    ButtonCancel = Named(new QPushButton(QStringLiteral("&Cancel")), "ButtonCancel");
    connect(ButtonOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ButtonOK);
    row->addWidget(ButtonCancel);
    return row;
}

void TFormDisplayFormat::SetValues(const DisplayFormatDialogValues& values)
{
    presets_ = values.Presets;
    // Kept as handed in, since the spin boxes may clamp its counts; FormActivate compares this
    // copy, not the controls, with the presets.
    shown_ = values.Format;
    ShowFormat(values.Format);
}

DisplayFormatDialogValues TFormDisplayFormat::Values() const
{
    // The presets go back even after Cancel, because adding and deleting take effect at once. The
    // last value tells the caller whether to take the format too.
    return {ControlsFormat(), presets_, result() == QDialog::Accepted};
}

DISPLAYFORMAT TFormDisplayFormat::ControlsFormat() const
{
    // The name is not set here, since no control of the format holds it; CommitPresetName fills it
    // in when the result becomes a preset.
    DISPLAYFORMAT format;
    format.FormatPoints = FromQString(EditFormatPoints->text());
    format.FormatRanges = FromQString(EditFormatRanges->text());
    format.FormatTime = FromQString(EditFormatTime->text());
    format.FormatSeparator = FromQString(EditSeparator->text());
    format.FormatHeader = FromQString(EditFormatHeader->text());
    format.FormatSummary = FromQString(EditFormatSummary->text());
    format.FormatHeaderEnabled = CheckBoxHeader->isChecked();
    format.FormatSummaryEnabled = CheckBoxSummary->isChecked();
    for (size_t unit = 0; unit < 5; ++unit) {
        format.*kLeading[unit] = leadingDigits_[unit]->value();
        format.*kFractional[unit] = fractionalDigits_[unit]->value();
    }
    return format;
}

// Loads everything but the name. The preset box is left alone, so callers set its text themselves
// where it should change.
void TFormDisplayFormat::ShowFormat(const DISPLAYFORMAT& format)
{
    EditFormatPoints->setText(ToQString(format.FormatPoints));
    EditFormatRanges->setText(ToQString(format.FormatRanges));
    EditFormatTime->setText(ToQString(format.FormatTime));
    EditSeparator->setText(ToQString(format.FormatSeparator));
    EditFormatHeader->setText(ToQString(format.FormatHeader));
    EditFormatSummary->setText(ToQString(format.FormatSummary));
    // Long templates show from their start.
    for (QLineEdit* edit : {EditFormatPoints, EditFormatRanges, EditFormatTime, EditFormatHeader, EditFormatSummary})
        edit->setCursorPosition(0);
    CheckBoxHeader->setChecked(format.FormatHeaderEnabled);
    CheckBoxSummary->setChecked(format.FormatSummaryEnabled);
    // The boxes keep a count within their range.
    for (size_t unit = 0; unit < 5; ++unit) {
        leadingDigits_[unit]->setValue(format.*kLeading[unit]);
        fractionalDigits_[unit]->setValue(format.*kFractional[unit]);
    }
}

void TFormDisplayFormat::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    CentreOverParent(*this);
    // Rebuilding the box also clears Busy, so the focus change that follows cannot commit a name
    // entry left over from before.
    FormActivate();
    ButtonOK->setFocus();
}

void TFormDisplayFormat::FormActivate()
{
    Busy = true;
    ColourPresetBox(false);
    ComboBoxPresets->clear();
    for (const DISPLAYFORMAT& preset : presets_) InsertPresetName(ToQString(preset.FormatName));
    // Inserting into an empty box makes the first item current; this undoes it, so that no preset
    // seems chosen.
    ComboBoxPresets->setCurrentIndex(-1);
    ComboBoxPresets->setEditText(QString());
    for (const DISPLAYFORMAT& preset : presets_) {
        // The first preset in stored order that looks like the format lends its name to the box.
        // If none matches, the box stays empty.
        if (!SameLook(preset, shown_)) continue;
        ComboBoxPresets->setEditText(ToQString(preset.FormatName));
        break;
    }
    Busy = false;
}

void TFormDisplayFormat::InsertPresetName(const QString& name)
{
    // Keeps the list sorted without regard to case, a name equal to a listed one going after it:
    // "disc" goes between "CD" and "Radio", at index 1. New presets are appended to presets_
    // instead, so a list index is no index into presets_ and the two are matched by name.
    int at = 0;
    while (at < ComboBoxPresets->count() && QString::compare(ComboBoxPresets->itemText(at), name, Qt::CaseInsensitive) <= 0)
        ++at;
    ComboBoxPresets->insertItem(at, name);
}

void TFormDisplayFormat::ComboBoxPresetsSelect()
{
    // During a pending name entry a choice from the list must not overwrite the fields that are
    // about to be stored.
    if (Busy || ComboBoxPresets->currentIndex() < 0) return;
    const std::string name = FromQString(ComboBoxPresets->currentText());
    for (const DISPLAYFORMAT& preset : presets_) {
        if (preset.FormatName != name) continue;
        ShowFormat(preset);
        return;
    }
}

void TFormDisplayFormat::ButtonAddClick()
{
    if (Busy) return;
    const QString typed = ComboBoxPresets->currentText();
    // Set for both paths below; EndNameEntry clears it again, at once on the first path and after
    // the name entry on the second.
    Busy = true;
    // A new name typed before Add is the name to store under.
    if (!typed.isEmpty() && ComboBoxPresets->findText(typed, Qt::MatchFixedString) < 0) {
        // If the name is refused, for instance because the presets are full, EndNameEntry restores
        // this empty text and so clears the box.
        rememberedText_.clear();
        CommitPresetName();
        return;
    }
    // Otherwise the shown name stays, selected, for a new one to replace it.
    rememberedText_ = typed;
    // The method returns with Busy still set. From here eventFilter waits for Enter or loss of
    // focus to store the name, or Escape to drop it.
    ComboBoxPresets->setFocus();
    ComboBoxPresets->lineEdit()->selectAll();
    ColourPresetBox(true);
}

// The common end of every name entry. A stored name is already in the box; an abandoned one is
// replaced by the remembered text. Busy has to be cleared here, or Add, Delete and preset
// selection would stay without effect.
void TFormDisplayFormat::EndNameEntry(bool restoreText)
{
    if (restoreText) ComboBoxPresets->setEditText(rememberedText_);
    ColourPresetBox(false);
    Busy = false;
}

void TFormDisplayFormat::ColourPresetBox(bool asTextField)
{
    ShowFieldBackground(*ComboBoxPresets, asTextField);
}

bool TFormDisplayFormat::eventFilter(QObject* watched, QEvent* event)
{
    // Key and focus events may arrive at either object, so both count as the preset box.
    const bool presetBox = watched == ComboBoxPresets || watched == ComboBoxPresets->lineEdit();
    if (!presetBox) return QDialog::eventFilter(watched, event);
    // Escape meant for the box (its list just closed, say) must not cancel
    // the whole dialog with every change made in it.
    const bool escape =
        event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape;
    if (escape && !Busy) return true;
    if (!Busy) return QDialog::eventFilter(watched, event);
    // Leaving the box stores the name just as Enter does. CommitPresetName may open a question
    // that takes the focus while Busy is still set; its committing_ flag makes the second call
    // return at once. The event itself goes on to the box.
    if (event->type() == QEvent::FocusOut) {
        CommitPresetName();
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Escape) {
            // Brings back the name shown before Add, and the key is consumed so that it does not
            // also close the dialog.
            EndNameEntry(true);
            return true;
        }
        // Enter stores the name here, rather than closing the dialog with it
        // still pending.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            CommitPresetName();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace ms
