/*
 * Fills the settings controls from one SettingsDialogValues, reads them back into another, and
 * runs the font, colour and program choosers in between. The constructor has the pages built
 * first, since SetValues and Values dereference the widgets those builders create. Fonts, device
 * names and application slots are kept in members beside the controls, while the other settings
 * live in their controls alone. Edits to an application go into slots_ as they are typed, so
 * Values can copy the array without first collecting the three visible fields.
 */
#include "ui/dialogs/settings_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/program_arguments.h"
#include "files/path_text.h"
#include "ui/dialogs/dialog_centre.h"
#include "ui/dialogs/program_file_dialog.h"
#include "ui/common/setting_colors.h"
#include "ui/common/text_codec.h"
#include "ui/window/widget_names.h"

namespace ms {
namespace {

void SetText(QLineEdit* edit, const std::string& text)
{
    edit->setText(ToQString(text));
}

std::string TextOf(const QLineEdit* edit)
{
    return FromQString(edit->text());
}

}  // namespace

TFormSettings::TFormSettings(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormSettings"));
    setWindowTitle(QStringLiteral("Settings"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    PageControlSettings = Named(new QTabWidget, "PageControlSettings");
    // SetValues and Values cast between SettingsPage and the tab index, so the pages must be added
    // in the order of that enum's values.
    PageControlSettings->addTab(BuildOptionsPage(), QStringLiteral("Options"));
    PageControlSettings->addTab(BuildPlayerPage(), QStringLiteral("Cue Player"));
    PageControlSettings->addTab(BuildAppearancePage(), QStringLiteral("Appearance"));
    PageControlSettings->addTab(BuildExtAppPage(), QStringLiteral("Ext. Appl."));
    ButtonOK = Named(new QPushButton(QStringLiteral("&OK")), "ButtonOK");
    ButtonOK->setDefault(true);
    connect(ButtonOK, &QPushButton::clicked, this, &QDialog::accept);
    ButtonCancel = Named(new QPushButton(QStringLiteral("Cancel")), "ButtonCancel");
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ButtonOK);
    buttons->addWidget(ButtonCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControlSettings);
    layout->addLayout(buttons);
    // The layout holds the window at its size hint: the user cannot resize it, and it adapts when
    // the no-device label appears or goes.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TFormSettings::SetValues(const SettingsDialogValues& v)
{
    PageControlSettings->setCurrentIndex(static_cast<int>(v.Page));
    CheckBoxEnablePrefixes->setChecked(v.UsePrefix);
    SetText(EditPrefix, v.Prefix);
    CheckBoxEliminateDuplicateCues->setChecked(v.DeleteDuplicateCues);
    SetText(EditMaxCues, v.MaxCues);
    CheckBoxRestoreWindow->setChecked(v.RestWinPos);
    CheckBoxAutosave->setChecked(v.SaveOnExit);
    SetText(EditExtendCuePlayTimeBegin, v.PreAuditionTime);
    SetText(EditExtendCuePlayTimeEnd, v.PostAuditionTime);
    SetText(EditRollBackTime, v.RollBackTime);
    devices_ = v.WaveDevices;
    ComboBoxWaveMapper->clear();
    // Items are added unsorted, so an item's index is the device's position in devices_. With two
    // devices, WaveMapper 1 selects the second, while 5 selects nothing and Values then returns
    // -1.
    for (const std::string& device : devices_) ComboBoxWaveMapper->addItem(ToQString(device));
    LabelNoWaveDevices->setVisible(devices_.empty());
    // A position outside the list selects nothing: the default output.
    ComboBoxWaveMapper->setCurrentIndex(v.WaveMapper < ComboBoxWaveMapper->count() ? v.WaveMapper : -1);
    SetText(EditWaveBuffers, v.WaveBuffers);
    SetText(EditWaveBufferSize, v.WaveBufferSize);
    cueWindowFont_ = v.TextFont;
    cuePlayerFont_ = v.CuePlayerFont;
    ShowSamples();
    slots_ = v.ExternalApplications;
    const int selected = v.ExternalApplicationDefault;
    // An id outside the slots, such as -1, falls back to button 0, because button() returns null
    // for an id the group does not hold. setChecked does not emit idClicked, so the fields have to
    // be loaded by the explicit call that follows, after slots_ has been assigned.
    RadioGroupExtApp->button(selected >= 0 && selected < kExternalApplicationSlots ? selected : 0)->setChecked(true);
    LoadExternalApplication();
}

// Text fields come back exactly as typed; numbers and times are neither parsed nor range-checked
// here.
SettingsDialogValues TFormSettings::Values() const
{
    SettingsDialogValues v;
    v.Page = static_cast<SettingsPage>(PageControlSettings->currentIndex());
    v.UsePrefix = CheckBoxEnablePrefixes->isChecked();
    v.Prefix = TextOf(EditPrefix);
    v.DeleteDuplicateCues = CheckBoxEliminateDuplicateCues->isChecked();
    v.MaxCues = TextOf(EditMaxCues);
    v.RestWinPos = CheckBoxRestoreWindow->isChecked();
    v.SaveOnExit = CheckBoxAutosave->isChecked();
    v.PreAuditionTime = TextOf(EditExtendCuePlayTimeBegin);
    v.PostAuditionTime = TextOf(EditExtendCuePlayTimeEnd);
    v.RollBackTime = TextOf(EditRollBackTime);
    v.WaveDevices = devices_;
    v.WaveMapper = ComboBoxWaveMapper->currentIndex();
    v.WaveBuffers = TextOf(EditWaveBuffers);
    v.WaveBufferSize = TextOf(EditWaveBufferSize);
    v.TextFont = cueWindowFont_;
    v.CuePlayerFont = cuePlayerFont_;
    v.ExternalApplications = slots_;
    v.ExternalApplicationDefault = RadioGroupExtApp->checkedId();
    return v;
}

void TFormSettings::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    CentreOverParent(*this);
    LoadExternalApplication();
    // With the focus on OK, the keyboard can accept the dialog at once instead of typing into a
    // field.
    ButtonOK->setFocus();
}

void TFormSettings::ShowSamples()
{
    ApplyTextAppearance(*EditSampleCueWindow, cueWindowFont_);
    ApplyTextAppearance(*EditSampleCuePlayer, cuePlayerFont_);
}

// Works on the dialog's own copy of the setting, passed by reference. Cancelling the chooser
// returns before anything is written, so setting and sample stay in step.
void TFormSettings::ChooseFont(FontSetting& font, QLineEdit* sample)
{
    QFontDialog chooser(SettingFont(font), this);
    chooser.setObjectName(QStringLiteral("FontDialog"));
    if (chooser.exec() != QDialog::Accepted) return;
    font = WithChosenFont(font, chooser.selectedFont());
    ApplyTextAppearance(*sample, font);
}

void TFormSettings::ChooseColor(FontSetting& font, QLineEdit* sample, bool background)
{
    // A reference into font, not a copy: the assignment after the chooser changes the setting
    // itself, so it must come before the sample is redrawn from font.
    int32_t& value = background ? font.BackgroundColor : font.Color;
    const QColor shown = SettingColor(value, QPalette(), background ? QPalette::Base : QPalette::Text);
    QColorDialog chooser(shown, this);
    chooser.setObjectName(QStringLiteral("ColorDialog"));
    if (chooser.exec() != QDialog::Accepted) return;
    value = SettingColorValue(chooser.selectedColor());
    ApplyTextAppearance(*sample, font);
}

// Returns a reference into slots_, so callers edit the stored slot directly. checkedId() is -1
// when no button is checked, which is mapped to slot 0 to keep the index valid.
ExternalApplication& TFormSettings::SelectedSlot()
{
    const int selected = RadioGroupExtApp->checkedId();
    return slots_[static_cast<size_t>(selected >= 0 ? selected : 0)];
}

void TFormSettings::LoadExternalApplication()
{
    const ExternalApplication& slot = SelectedSlot();
    // setText emits textChanged at once, so the change handlers run inside this block. Without the
    // flag, loading a slot with an empty path but a name would run the clearing code in
    // EditExtAppPathChange and wipe that name before it was shown.
    loadingSlot_ = true;
    SetText(EditExtAppPath, slot.Path);
    SetText(EditExtAppArgs, slot.Args);
    SetText(EditExtAppName, slot.Name);
    loadingSlot_ = false;
}

void TFormSettings::EditExtAppPathChange()
{
    if (loadingSlot_) return;
    SelectedSlot().Path = TextOf(EditExtAppPath);
    if (!EditExtAppPath->text().isEmpty()) return;
    // Without a program the slot's name and arguments mean nothing.
    EditExtAppName->clear();
    EditExtAppArgs->clear();
    // Clearing a field that is already empty emits no textChanged, so the slot is cleared directly
    // and does not depend on the other two handlers.
    SelectedSlot().Name.clear();
    SelectedSlot().Args.clear();
}

void TFormSettings::EditExtAppArgsChange()
{
    if (!loadingSlot_) SelectedSlot().Args = TextOf(EditExtAppArgs);
}

void TFormSettings::EditExtAppNameChange()
{
    if (!loadingSlot_) SelectedSlot().Name = TextOf(EditExtAppName);
}

// Choosing a program replaces the slot's arguments and name as well as its path; cancelling leaves
// all three alone. The slot is written first and then shown through LoadExternalApplication, which
// keeps the change handlers quiet. Name is derived from the new path, so Path must be set before
// it.
void TFormSettings::ButtonExtAppBrowseClick()
{
    const auto chosen = ChooseProgramFile(this, "OpenDialogExtApp", QStringLiteral("Select external application"),
                                          ToQString(UnquotedProgramPath(SelectedSlot().Path)));
    if (!chosen) return;
    ExternalApplication& slot = SelectedSlot();
    slot.Path = FromQString(*chosen);
    slot.Args = kQuotedFilePlaceholder;
    slot.Name = BaseNameOf(slot.Path);
    LoadExternalApplication();
}

}  // namespace ms
